/*
 * Declares the QtTest classes for the settings, instructions and about windows and for opening
 * such windows from the main window. Three of them share WorkingFolderFixture: QtTest calls init
 * before each test function or data row and cleanup after it, so a row starts without the files
 * another one left. The instructions tests derive from QObject directly and stay in the ordinary
 * working directory. A slot ending in _data supplies the rows for the slot of the same name
 * without the ending.
 */
#pragma once
#include <QObject>
#include <QString>
#include <QTemporaryDir>

// Runs each test in a fresh temporary folder that is also the working directory, where the
// windows look for their bare-named files.
class WorkingFolderFixture : public QObject {
    Q_OBJECT
protected:
    void enter_fresh_folder();
    void leave_folder();
    QString path(const QString& name) const;

private:
    // Non-null only between enter_fresh_folder and leave_folder; path() needs it.
    QTemporaryDir* dir_ = nullptr;
    // The working directory to return to before the folder is deleted.
    QString previous_;
};

class TestSettingsWindow : public WorkingFolderFixture {
    Q_OBJECT
private slots:
    void init() { enter_fresh_folder(); }
    void cleanup() { leave_folder(); }

    void controls_as_laid_out();
    void keyboard_order_data();
    void keyboard_order();
    void old_password_check_data();
    void old_password_check();
    void length_check_data();
    void length_check();
    void real_boxes_once_per_attempt_data();
    void real_boxes_once_per_attempt();
    void confirm_data();
    void confirm();
    void confirm_right_after_opening_data();
    void confirm_right_after_opening();
    void guard_switch_keeps_the_password();
    void guard_switch_without_file();
    void failed_writes_data();
    void failed_writes();
    void interrupted_change_data();
    void interrupted_change();
    void close_writes_nothing_data();
    void close_writes_nothing();
};

class TestInstructionsWindow : public QObject {
    Q_OBJECT
private slots:
    void window_and_view();
    void document_lines_data();
    void document_lines();
    void one_song_face_at_ten_points();
    void scrolls_down_to_the_cycles();
    void every_opening_from_the_top();
};

class TestAboutWindow : public WorkingFolderFixture {
    Q_OBJECT
private slots:
    void init() { enter_fresh_folder(); }
    void cleanup() { leave_folder(); }

    void controls_as_laid_out();
    void picture_data();
    void picture();
    void enter_and_close_box_close();
};

class TestHelpWindowsFromMain : public WorkingFolderFixture {
    Q_OBJECT
private slots:
    void init() { enter_fresh_folder(); }
    void cleanup() { leave_folder(); }

    void buttons_open_modal_windows_data();
    void buttons_open_modal_windows();
};
