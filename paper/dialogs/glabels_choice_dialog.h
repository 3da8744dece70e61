#pragma once
// The choice of one template of a gLabels template file ("gLabelsの用紙定義の選択"): every
// template by brand, part and description, narrowed by a text.

#include <QtWidgets/QDialog>

class QLineEdit;
class QListWidget;

namespace poremi {

class GLabelsTemplateFile;

class GLabelsChoiceDialog : public QDialog {
    Q_OBJECT
public:
    GLabelsChoiceDialog(const GLabelsTemplateFile& file, QWidget* parent = nullptr);

    // Asks; the index of the template chosen, −1 when cancelled.
    static int choose(const GLabelsTemplateFile& file, QWidget* parent);

    // Lists only the templates whose name or description holds the text.
    void narrow(const QString& text);
    // The template of the current entry; −1 when none.
    int chosenTemplate() const;
    QListWidget& list() const { return *list_; }

private:
    QLineEdit* filter_;
    QListWidget* list_;
};

}  // namespace poremi
