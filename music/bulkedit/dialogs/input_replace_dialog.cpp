/*
 * A replace tool over a list of values: the search text, replacement text and strict box feed
 * replaceInValues, four buttons apply convertValues, and each result becomes the shown list
 * through showChanged. Every step works on the list as shown, so replaces and conversions build on
 * one another. given_ holds the values passed to setValues; the undo button restores them and is
 * enabled only while the shown list differs from them. The three choices are read from a
 * function-local static at construction and written back in done, so the next dialog in the same
 * process starts with them.
 */
#include "music/bulkedit/dialogs/input_replace_dialog.h"

#include "music/bulkedit/dialogs/value_list.h"
#include "widgets/dialog_buttons.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

namespace poremi {
namespace {

// Remembered until the application exits.
struct ReplaceChoices {
    QString search;
    QString replacement;
    bool strict = false;
};
// Built on first call and shared by every instance of the dialog.
ReplaceChoices& rememberedChoices() {
    static ReplaceChoices choices;
    return choices;
}

// This order sets the order of the buttons and the index conversionButton looks up in
// conversions_.
constexpr ValueConversion kConversions[] = {ValueConversion::FullWidth, ValueConversion::HalfWidth, ValueConversion::UpperCase,
                                            ValueConversion::LowerCase};

QString conversionCaption(ValueConversion conversion) {
    switch (conversion) {
    case ValueConversion::FullWidth: return QStringLiteral("すべて全角に");
    case ValueConversion::HalfWidth: return QStringLiteral("すべて半角に");
    case ValueConversion::UpperCase: return QStringLiteral("すべて大文字");
    // LowerCase leaves the switch to the shared return below, so every path returns a caption.
    case ValueConversion::LowerCase: break;
    }
    return QStringLiteral("すべて小文字");
}

}  // namespace

TfrmInputReplace::TfrmInputReplace(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmInputReplace"));
    setWindowTitle(QStringLiteral("入力項目の置換"));
    const ReplaceChoices& remembered = rememberedChoices();
    search_ = new QLineEdit(remembered.search);
    search_->setObjectName(QStringLiteral("edtSearch"));
    replacement_ = new QLineEdit(remembered.replacement);
    replacement_->setObjectName(QStringLiteral("edtReplace"));
    strict_ = new QCheckBox(QStringLiteral("厳密に比較する"));
    strict_->setObjectName(QStringLiteral("chkStrict"));
    strict_->setChecked(remembered.strict);
    replace_ = new QPushButton(QStringLiteral("置換実行"));
    replace_->setObjectName(QStringLiteral("btnReplace"));
    // Push buttons in a QDialog default to auto-default; turning it off keeps Enter in a line edit
    // from pressing this button.
    replace_->setAutoDefault(false);
    undo_ = new QPushButton(QStringLiteral("やり直し"));
    undo_->setObjectName(QStringLiteral("btnUndo"));
    undo_->setAutoDefault(false);
    // Nothing differs from the given values until a change is shown.
    undo_->setEnabled(false);
    list_ = makeValueList();

    auto* fields = new QGridLayout;
    auto* searchLabel = new QLabel(QStringLiteral("検索する文字列"));
    searchLabel->setBuddy(search_);
    auto* replacementLabel = new QLabel(QStringLiteral("置換後の文字列"));
    replacementLabel->setBuddy(replacement_);
    fields->addWidget(searchLabel, 0, 0);
    fields->addWidget(search_, 0, 1);
    fields->addWidget(replacementLabel, 1, 0);
    fields->addWidget(replacement_, 1, 1);
    fields->addWidget(strict_, 2, 1);
    fields->addWidget(replace_, 0, 2);
    auto* tools = new QGridLayout;
    int column = 0;
    for (ValueConversion conversion : kConversions) {
        auto* button = new QPushButton(conversionCaption(conversion));
        button->setAutoDefault(false);
        // Converts the list as shown, so a conversion keeps any replacements already made.
        connect(button, &QPushButton::clicked, this, [this, conversion] { showChanged(convertValues(values(), conversion)); });
        conversions_.append(button);
        tools->addWidget(button, 0, column++);
    }
    tools->addWidget(undo_, 0, column);

    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) { replace_->setEnabled(!text.isEmpty()); });
    // textChanged does not fire for the text given to the constructor, so the starting state is
    // set here from the remembered search.
    replace_->setEnabled(!search_->text().isEmpty());
    connect(replace_, &QPushButton::clicked, this, [this] {
        showChanged(replaceInValues(values(), search_->text(), replacement_->text(), strict_->isChecked()));
    });
    // Undo goes straight back to the values from setValues, not to the step before the last one.
    connect(undo_, &QPushButton::clicked, this, [this] {
        showValues(*list_, given_);
        undo_->setEnabled(false);
    });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(tools);
    layout->addWidget(list_, 1);
    layout->addWidget(makeDialogButtons(*this));
    resize(440, 540);
}

QPushButton* TfrmInputReplace::conversionButton(ValueConversion conversion) const {
    // The conversion's index in kConversions, which matches its button's index because
    // conversions_ was filled in the same loop order.
    return conversions_.at(qsizetype(std::find(std::begin(kConversions), std::end(kConversions), conversion) - std::begin(kConversions)));
}

void TfrmInputReplace::setValues(const QStringList& values) {
    given_ = values;
    showValues(*list_, values);
    undo_->setEnabled(false);
}

QStringList TfrmInputReplace::values() const { return shownValues(*list_); }

void TfrmInputReplace::showChanged(const QStringList& values) {
    showValues(*list_, values);
    // Enabled by comparison, so a change that alters nothing (upper case on text already upper
    // case) keeps undo off, and a change that restores the given values turns it off.
    undo_->setEnabled(values != given_);
}

void TfrmInputReplace::done(int result) {
    // done runs for OK and Cancel alike, so the choices are remembered however the dialog closes.
    rememberedChoices() = {search_->text(), replacement_->text(), strict_->isChecked()};
    QDialog::done(result);
}

}  // namespace poremi
