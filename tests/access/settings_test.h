/*
 * The _data slot supplies rows; default_line() runs once without any.
 */
#pragma once
#include <QObject>

class TestSettings : public QObject {
    Q_OBJECT
private slots:
    void configure_check_data();
    void configure_check();
    void default_line();
};
