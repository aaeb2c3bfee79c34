/*
 * Declares the Qt Test class for the report text so that tst_analysis.cpp can name it.
 */
#pragma once
#include <QObject>

class TestReport : public QObject {
    Q_OBJECT
private slots:
    void worked_example();
    void incomplete_record_data();
    void incomplete_record();
    void balance_follows_day_pillar_data();
    void balance_follows_day_pillar();
    void pieces_make_the_screen_text_data();
    void pieces_make_the_screen_text();
};
