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
const QString kVersionLine = u"版本：V3.0 （2002-2004）"_s;
const QString kAuthorPrefix = u"作者："_s;
const QString kTelephonePrefix = u"电话："_s;
const QString kEmailPrefix = u"E_mail："_s;
const QString kNoticePrefix = u"声明："_s;
const QString kOkText = u"确  定"_s;
const QString kPictureFile = u"tubiao.bmp"_s;
const QString kDescription = u"软件名称、版本和作者；Enter 或 Esc 关闭"_s;
const QString kPictureName = u"图标"_s;
}  // namespace

AboutWindow::AboutWindow(QWidget* parent, const QString& data_folder) : QDialog(parent) {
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
    st_2 = static_label(this, u"st_2"_s, kVersionLine, Face{12}, 635, 264, 978, 76);
    st_3 = static_label(this, u"st_3"_s,
                        kAuthorPrefix + QString::fromUtf8(installation::kAboutAuthorUtf8), Face{12},
                        631, 364, 453, 76);
    st_4 = static_label(this, u"st_4"_s,
                        kTelephonePrefix + QString::fromUtf8(installation::kAboutTelephoneUtf8),
                        Face{12}, 631, 468, 1179, 76);
    st_5 = static_label(this, u"st_5"_s,
                        kEmailPrefix + QString::fromUtf8(installation::kAboutEmailUtf8), Face{12},
                        631, 560, 837, 76);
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
