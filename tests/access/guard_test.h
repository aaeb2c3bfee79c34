/*
 * Qt Test calls init() before each test and each data row. The private members stay out of the
 * run, because it picks up private slots alone.
 */
#pragma once
#include <QObject>
#include <QTemporaryDir>
#include <memory>

class TestGuard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void startup_data();
    void startup();
    void switch_guard_data();
    void switch_guard();
    void switch_keeps_password();
    void passwords_without_file();
    void passwords_with_file();
    void failed_writes_report_false();
    void new_passwords_match_data();
    void new_passwords_match();

private:
    QString file_path() const;
    std::unique_ptr<QTemporaryDir> dir_;
};
