/*
 * Declares the engine's test classes in one header, so that a single main can run them in one
 * program. Qt Test calls the private slots of a class in the order they are declared here. A slot
 * ending in _data is no test itself: it fills a table, and the slot of the same name then runs
 * once for each row. A new test needs its slot in this header, and a new class also a place in the
 * list that main passes on.
 */
#pragma once
#include <QObject>

class TestBlanks : public QObject {
    Q_OBJECT
private slots:
    void trim_data();
    void trim();
};

class TestVocabulary : public QObject {
    Q_OBJECT
private slots:
    void cycle_follows_its_rule();
    void fold_data();
    void fold();
    void pair_parts();
    void animal_data();
    void animal();
    void stem_groups();
    void pair_position_parity();
    void period_items();
    void element_order();
};

class TestLunarTable : public QObject {
    Q_OBJECT
private slots:
    void rows_are_well_formed();
    void month_fields_add_up_to_year_length();
    void rows_agree_with_printed_table_but_two();
    void day_number_data();
    void day_number();
    void day_number_counts_every_day_once();
    void day_thirty_of_short_month();
};

class TestChart : public QObject {
    Q_OBJECT
private slots:
    void month_rule_agrees_with_table();
    void hour_rule_agrees_with_table();
    void rules_reject_unknown_keys_data();
    void rules_reject_unknown_keys();
    void month_number_data();
    void month_number();
    void worked_examples_data();
    void worked_examples();
    void year_pillars_data();
    void year_pillars();
    void day_thirty_keeps_month_pillar();
    void whole_range_properties();
};

class TestCalculate : public QObject {
    Q_OBJECT
private slots:
    void refuses_first_missing_list_data();
    void refuses_first_missing_list();
    void first_day_of_1920();
    void trims_list_texts();
    void agrees_with_chart_data();
    void agrees_with_chart();
};

class TestNayin : public QObject {
    Q_OBJECT
private slots:
    void groups_by_cycle_position();
    void examples_data();
    void examples();
    void only_cycle_pairs_have_an_element();
};
