/*
 * Declares the Qt Test class for the destiny rules so that tst_analysis.cpp can name it; a slot
 * ending in _data fills the rows of its namesake.
 */
#pragma once
#include <QObject>

class TestDestiny : public QObject {
    Q_OBJECT
private slots:
    void palace_table_data();
    void palace_table();
    void palace_and_paragraph_data();
    void palace_and_paragraph();
    void marriage_keys_data();
    void marriage_keys();
    void study_keys_data();
    void study_keys();
    void health_keys_data();
    void health_keys();
    void unknown_inputs_give_nothing_data();
    void unknown_inputs_give_nothing();
    void worked_example_text();
    void joins_destiny_text_data();
    void joins_destiny_text();
};
