#pragma once
#include <QDoubleSpinBox>

namespace varnel::ui {
// A longitude in degrees east, shown with its side of Greenwich in words ("东经 116.40",
// "西经 74.00") and typed either way: "-74", "西经74", "W74" or "74" (east). Blank while the
// entry waits for the person to give one.
class LongitudeBox final : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit LongitudeBox(QWidget* parent = nullptr);

    void set_blank(bool blank);
    bool blank() const { return blank_; }

    QString textFromValue(double value) const override;
    double valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;
    void stepBy(int steps) override;

signals:
    // The person typed or stepped to a longitude, the same as before included.
    void given(double longitude);

private:
    bool blank_ = false;
};
}  // namespace varnel::ui
