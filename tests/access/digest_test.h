/*
 * Qt Test runs a slot once for each row its _data twin adds.
 */
#pragma once
#include <QObject>

class TestDigest : public QObject {
    Q_OBJECT
private slots:
    void digest_data();
    void digest();
    void byte_length_data();
    void byte_length();
    void line_parts_data();
    void line_parts();
    void odd_lines_data();
    void odd_lines();
};
