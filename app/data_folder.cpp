#include "app/data_folder.h"

#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QSaveFile>
#include <QStandardPaths>

#include "packaging/artwork.h"
#include "packaging/identity.h"

using namespace Qt::StringLiterals;

namespace varnel::app {
namespace {
// The about window looks for its picture under this bare name in the data folder.
const QString kPictureFile = u"tubiao.bmp"_s;

// A new user folder gets the packaged picture so the about window is not empty; a picture the
// user put there, or anything else under that name, is left alone. Failing to write it costs
// only the picture, so the program starts all the same.
void place_default_picture(const QDir& folder) {
    const QString path = folder.filePath(kPictureFile);
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) return;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return;
    if (packaging::default_about_picture().save(&file, "BMP")) file.commit();
}

// The folder holds the case library and the password: one the program makes is its owner's
// alone, as the library is. The folders above it are the user's own and made as usual.
bool make_owners_folder(const QString& path) {
    if (QFileInfo(path).isDir()) return true;
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    return ::mkdir(QFile::encodeName(path).constData(), 0700) == 0 || QFileInfo(path).isDir();
}
}  // namespace

QString user_data_folder() {
    // Named like the command and the package, not like the application object ("Varnel").
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return data.isEmpty() ? QString() : QDir(data).filePath(packaging::kCommandName.toString());
}

DataFolder choose_data_folder(const FolderChoice& choice) {
    if (choice.kind == FolderChoice::Kind::Named) {
        const QFileInfo folder(choice.path);
        if (!folder.isDir()) return {{}, u"数据文件夹“%1”不存在。"_s.arg(folder.filePath())};
        return {folder.absoluteFilePath(), {}};
    }
    if (choice.kind == FolderChoice::Kind::User) {
        const QString path = user_data_folder();
        if (path.isEmpty() || !make_owners_folder(path))
            return {{}, u"无法创建数据文件夹“%1”。"_s.arg(path)};
        place_default_picture(QDir(path));
        return {QFileInfo(path).absoluteFilePath(), {}};
    }
    return {QDir::currentPath(), {}};
}
}  // namespace varnel::app
