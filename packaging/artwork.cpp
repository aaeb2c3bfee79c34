/*
 * Both pictures load from the Qt resource paths below, not from installed files.
 */
#include "packaging/artwork.h"

using namespace Qt::StringLiterals;

namespace varnel::packaging {
QIcon window_icon() { return QIcon(u":/varnel/icon.png"_s); }
QImage default_about_picture() { return QImage(u":/varnel/about.png"_s); }
}  // namespace varnel::packaging
