/*
 * Declares the QtTest classes for text fitting, the main window, the analysis window and startup.
 * QtTest runs private slots in the order declared, and a slot ending in _data supplies the rows
 * for its namesake. TestStartup alone has init and cleanup, which run around each of its test
 * functions and rows.
 */
#pragma once
#include <QObject>
#include <QTemporaryDir>

// Every text of every window shows in full at the chosen layout scale with the installed fonts.
class TestTextsFit : public QObject {
    Q_OBJECT
private slots:
    void font_pair_draws_each_script();
    void whole_texts_data();
    void whole_texts();
};

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void opens_with_nothing_picked();
    void texts_data();
    void texts();
    void looks_data();
    void looks();
    void frame_and_keyboard_order();
    void clock_starts_after_a_second();
    void validation_messages_data();
    void validation_messages();
    void calculation_fills_the_result();
    void failed_check_keeps_the_last_result();
    void details_before_calculating();
    void details_show_the_last_calculation();
    void result_field_stops_at_its_edge();
    void exit_closes();
};

class TestAnalysisWindow : public QObject {
    Q_OBJECT
private slots:
    void shows_the_report();
    void every_opening_builds_it_anew();
    void report_is_selectable_not_editable();
    void layout_and_keyboard_order();
    void print_confirmation_data();
    void print_confirmation();
    void prints_every_character_to_pdf();
    void long_text_runs_over_pages();
    void no_printer_means_no_fuss();
    void close_button_and_close_box();
};

class TestStartup : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void first_window_data();
    void first_window();
    void login_window_controls();
    void correct_password_data();
    void correct_password();
    void wrong_password_keeps_the_text();
    void file_is_read_at_every_press();
    void closing_the_login_ends_data();
    void closing_the_login_ends();

private:
    // Declared outside the slots, so QtTest does not run it as a test.
    QString path() const;
    // Null at first. A QTemporaryDir held by value would last as long as the test object and so be
    // the same for all its tests.
    QTemporaryDir* dir_ = nullptr;
};
