#pragma once
#include <QCommandLineParser>
#include <QString>

namespace varnel::app {

// The per-user data folder the menu entry starts the program in (`varnel` under the XDG data
// home), whether or not it exists yet.
QString user_data_folder();

struct DataFolder {
    QString path;   // absolute; empty when the folder cannot be used
    QString error;  // then the line to tell the user
};

// The folder of the password file and the about picture the command line names: DIR of
// --data-dir, which must exist; the per-user data folder for --user-data, created when missing
// and given the default about picture when it has none; else the current folder.
DataFolder choose_data_folder(const QCommandLineParser& parser);

}  // namespace varnel::app
