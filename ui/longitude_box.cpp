#include "ui/longitude_box.h"

#include <QLineEdit>
#include <QRegularExpression>

#include "engine/calendar/gregorian_entry.h"

using namespace Qt::StringLiterals;

namespace varnel::ui {
namespace {
// A side in words or a sign, then degrees with at most two decimals, and a degree sign if wanted.
const QRegularExpression& shape() {
    static const QRegularExpression pattern(
        u"^\\s*(东经|西经|东|西|[EeWw+-])?\\s*([0-9]{0,3})(\\.[0-9]{0,2})?\\s*°?\\s*$"_s);
    return pattern;
}

bool west(const QString& side) {
    return side == u"西经"_s || side == u"西"_s || side.compare(u"w"_s, Qt::CaseInsensitive) == 0 ||
           side == u"-"_s;
}
}  // namespace

LongitudeBox::LongitudeBox(QWidget* parent) : QDoubleSpinBox(parent) {
    setRange(-180.0, 180.0);
    setDecimals(2);
    // Typing emits nothing when the number typed is the one held, which still gives it.
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](QString text) {
        int pos = 0;
        if (validate(text, pos) != QValidator::Acceptable) return;
        blank_ = false;  // the text is the person's now
        emit given(valueFromText(text));
    });
    connect(this, &QDoubleSpinBox::valueChanged, this, &LongitudeBox::given);
}

void LongitudeBox::set_blank(bool blank) {
    if (blank_ == blank) return;
    blank_ = blank;
    setValue(value());  // shows the text anew
}

void LongitudeBox::stepBy(int steps) {
    blank_ = false;
    QDoubleSpinBox::stepBy(steps);
}

QString LongitudeBox::textFromValue(double value) const {
    if (blank_) return {};
    return engine::longitude_side(value) + u' ' + QString::number(qAbs(value), 'f', decimals());
}

double LongitudeBox::valueFromText(const QString& text) const {
    const QRegularExpressionMatch parts = shape().match(text);
    const double degrees = (parts.captured(2) + parts.captured(3)).toDouble();
    return west(parts.captured(1)) ? -degrees : degrees;
}

QValidator::State LongitudeBox::validate(QString& text, int&) const {
    const QRegularExpressionMatch parts = shape().match(text);
    if (!parts.hasMatch()) return QValidator::Invalid;
    if (parts.captured(2).isEmpty() && parts.captured(3).size() <= 1)
        return QValidator::Intermediate;
    return qAbs(valueFromText(text)) <= maximum() ? QValidator::Acceptable : QValidator::Invalid;
}
}  // namespace varnel::ui
