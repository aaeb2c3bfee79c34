#include "ui/about_window.h"

#include <QDir>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "packaging/identity.h"
#include "ui/about_window_texts.h"
#include "ui/controls.h"
#include "ui/window_frame.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
const QString kTitle = u"关于"_s;
const QString kVersionPrefix = u"版本："_s;
const QString kFolderPrefix = u"文件夹："_s;
const QString kNoticePrefix = u"声明："_s;
const QString kOkText = u"确  定"_s;
const QString kPictureFile = u"tubiao.bmp"_s;
const QString kDescription = u"软件名称、版本、许可证和文件夹；Enter 或 Esc 关闭"_s;
const QString kPictureName = u"图标"_s;
}  // namespace

AboutWindow::AboutWindow(const QString& data_folder, QWidget* parent) : QDialog(parent) {
    set_up_dialog(this, u"w_about"_s, kTitle, 1056, 484, 1696, 1112);
    setAccessibleDescription(kDescription);

    // The picture is the installation's, looked up in the data folder at each opening; without a
    // readable one the area stays empty. Unlike the labels it stays
    // enabled: a disabled label draws its picture greyed out.
    p_1 = new QLabel(this);
    p_1->setObjectName(u"p_1"_s);
    place(p_1, 59, 120, 475, 284);
    p_1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    p_1->setAccessibleName(kPictureName);
    const QPixmap picture(QDir(data_folder).filePath(kPictureFile));
    if (!picture.isNull()) {
        p_1->setPixmap(picture);
        p_1->resize(picture.deviceIndependentSize().toSize());
    }

    st_1 = static_label(this, u"st_1"_s, packaging::kChineseName.toString(), Face{20}, 622, 112,
                        891, 136);
    st_2 = static_label(this, u"st_2"_s, kVersionPrefix + packaging::kVersion.toString(), Face{12},
                        635, 264, 978, 76);
    // A folder too long for the line keeps its two ends; the whole of it is the tooltip and
    // what a screen reader says.
    const QString folder = QDir::toNativeSeparators(data_folder);
    st_3 = static_label(this, u"st_3"_s, QString(), Face{12}, 631, 364, 982, 76);
    st_3->setText(st_3->fontMetrics().elidedText(kFolderPrefix + folder, Qt::ElideMiddle,
                                                 st_3->contentsRect().width()));
    st_3->setToolTip(folder);
    st_3->setAccessibleName(kFolderPrefix + folder);
    st_6 = static_label(this, u"st_6"_s,
                        kNoticePrefix + QString::fromUtf8(installation::kAboutNoticeUtf8), Face{10},
                        96, 724, 1495, 160);
    st_6->setWordWrap(true);
    st_6->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    cb_1 = push_button(this, u"cb_1"_s, kOkText, 1207, 828, 352, 108);
    cb_1->setDefault(true);
    cb_1->setFocus();
    connect(cb_1, &QPushButton::clicked, this, &QDialog::accept);
    // The button sits in the notice's lower right corner: the notice's lines stay above it.
    st_6->setContentsMargins(0, 0, 0, st_6->geometry().bottom() + 1 - cb_1->y());
}
}  // namespace varnel::ui
