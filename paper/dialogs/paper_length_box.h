#pragma once
// A length field of the paper editor: holds 0.1 mm units and shows millimetres with the tenths
// digit only when it is not zero (125 as 12.5, 120 as 12). A text that is no number gives the
// minimum; a value outside the range is not applied. The value is taken when the user presses
// Enter or leaves the field, or steps it by 1 mm.

#include <QtWidgets/QSpinBox>

class QFormLayout;

namespace poremi {

// The longest length the editor's fields take: 1000 mm.
inline constexpr int kMaxPaperLength = 10000;

class PaperLengthBox : public QSpinBox {
    Q_OBJECT
public:
    // minimum and maximum in 0.1 mm.
    PaperLengthBox(int minimum, int maximum, QWidget* parent = nullptr);

protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& position) const override;
};

// A length field of the range minimum to kMaxPaperLength added to the form under its caption.
PaperLengthBox* addLengthRow(QFormLayout& form, const char* objectName, const QString& caption, int minimum,
                             QWidget* parent);

}  // namespace poremi
