#pragma once
#include <QString>

namespace varnel::app {

// The per-user data folder the menu entry starts the program in (`varnel` under the XDG data
// home), whether or not it exists yet.
QString user_data_folder();

struct DataFolder {
    QString path;   // absolute; empty when the folder cannot be used
    QString error;  // then the line to tell the user
};

// The folder the command line names for the password file and the about picture.
struct FolderChoice {
    enum class Kind {
        Current,  // none named: the current folder
        Named,    // --data-dir DIR, which must exist
        User,     // --user-data: created when missing, given the default picture when it has none
    };
    Kind kind = Kind::Current;
    QString path;  // DIR of --data-dir as typed
};

// That folder, ready for use.
DataFolder choose_data_folder(const FolderChoice& choice);

}  // namespace varnel::app
