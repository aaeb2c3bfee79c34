/*
 * Declares the text tests so that tst_analysis.cpp can name them.
 */
#pragma once
#include <QObject>

class TestTexts : public QObject {
    Q_OBJECT
private slots:
    void transcription_data();
    void transcription();
};
