#pragma once
// The gradient sample list ("グラデーションのカラーパターン"): every colour list of the fixed
// table as a thumbnail of the current gradient (its kind and angle) painted with that list's
// colours, in one of four thumbnail sizes. OK or a double click returns the chosen list.

#include "render/raster/fill_color.h"

#include <QtWidgets/QDialog>

class QComboBox;
class QListWidget;
class QPushButton;

namespace poremi {

class TfrmGradePattern2001 : public QDialog {
    Q_OBJECT
public:
    explicit TfrmGradePattern2001(const TColorSpec& fill, QWidget* parent = nullptr);

    // The list of the selected thumbnail; empty while none is selected.
    QList<TColor> chosenColors() const;

    QListWidget* list() const { return list_; }
    QComboBox* sizeBox() const { return size_; }
    QPushButton* okButton() const { return ok_; }

private:
    void showThumbnails();

    TColorSpec fill_;
    QListWidget* list_;
    QComboBox* size_;
    QPushButton* ok_ = nullptr;
};

}  // namespace poremi
