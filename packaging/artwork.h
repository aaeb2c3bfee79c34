#pragma once
#include <QIcon>
#include <QImage>

namespace varnel::packaging {
// The program's icon as the menu shows it, compiled in so every window carries it wherever the
// program is installed.
QIcon window_icon();
// The about window's picture a new per-user data folder starts with.
QImage default_about_picture();
}  // namespace varnel::packaging
