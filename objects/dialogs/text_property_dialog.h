#pragma once
// The property dialog of a text: its lines on "文字" and the shared text pages.

#include <QtWidgets/QDialog>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace poremi {

class TLOText;
class PictureChoice;
class TextMusicImports;
class TextStylePages;

class TfrmTextProperty : public QDialog {
    Q_OBJECT
public:
    // A new text (not yet on a label) gets the adding caption and the first page; otherwise
    // the page last left open in this process is shown.
    explicit TfrmTextProperty(bool adding, const QString& presetFile, QWidget* parent = nullptr);

    // Picture fills are chosen with choice (not owned; none: they cannot be chosen).
    void setPictureChoice(PictureChoice* choice);
    // Enables the music imports, which then replace the text's lines.
    void setMusicImports(TextMusicImports* imports);

    void load(const TLOText& text);
    // Lines that were changed unbind the text from its field.
    void store(TLOText& text) const;

    // Refuses empty lines of an unbound text and distortion without a pattern, bringing up
    // the page concerned.
    void accept() override;
    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QStringList lines() const;
    // "一括編集": the lines numbered from 1 in the bulk edit; OK puts its values back as the lines.
    void editLinesInBulk();

    QTabWidget* tabs_;
    QWidget* linesPage_;
    QPlainTextEdit* lines_;
    QPushButton* bulkEdit_ = nullptr;
    TextStylePages* pages_;
    QStringList loadedLines_;
    TextMusicImports* imports_ = nullptr;
    QList<QPushButton*> importButtons_;
    bool bound_ = false;
    // "ウイザード設定", shown for wizard texts.
    QGroupBox* wizardGroup_;
    QCheckBox* wizardInput_;
    QLineEdit* wizardCaption_;
};

}  // namespace poremi
