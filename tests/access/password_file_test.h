/*
 * Qt Test calls init() before each test and each data row, and passes the rows of a _data slot to
 * the test of the same name.
 */
#pragma once
#include <QObject>
#include <QTemporaryDir>
#include <memory>

class TestPasswordFile : public QObject {
    Q_OBJECT
private slots:
    void init();
    void read_data();
    void read();
    void read_folder();
    void read_unreadable();
    void read_huge_data();
    void read_huge();
    void write_new_file();
    void write_keeps_permissions();
    void write_failure_data();
    void write_failure();
    void write_read_only_folder();
    void kill_during_rewrite();

private:
    QString file_path() const;
    std::unique_ptr<QTemporaryDir> dir_;
};
