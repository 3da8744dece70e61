#pragma once
// The purpose, shape, hole and corner fields the matrix and free pages of the paper editor
// share: the shapes offered follow the chosen purpose, and the hole and corner fields show only
// for shapes that have them.

#include "paper/face_types.h"

#include <QtCore/QObject>

class QComboBox;
class QFormLayout;
class QLabel;

namespace poremi {

class PaperLengthBox;
class TPurposeList;

class FaceShapeFields : public QObject {
    Q_OBJECT
public:
    // The widgets are made as children of parent; the purposes are copied.
    FaceShapeFields(const TPurposeList& purposes, QWidget* parent);

    // The rows "用途", "形状" and the hole and corner fields.
    void addRowsTo(QFormLayout& form);
    // Shows the values without telling of a change.
    void show(const QString& purpose, TFaceShape shape, int hole, int corner);
    // The chosen purpose's identifier; the one shown when the list does not hold it.
    QString purpose() const;
    TFaceShape shape() const;
    int hole() const;
    int corner() const;

    QComboBox& purposeCombo() const { return *purpose_; }
    QComboBox& shapeCombo() const { return *shape_; }
    PaperLengthBox& holeBox() const { return *hole_; }
    PaperLengthBox& cornerBox() const { return *corner_; }
    QLabel& holeLabel() const { return *holeLabel_; }
    QLabel& cornerLabel() const { return *cornerLabel_; }

signals:
    // The user changed a field.
    void changed();

private:
    void fillShapes();
    void showShapeFields();

    QStringList ids_;
    // The purpose last shown, kept when the list does not know it.
    QString shownPurpose_;
    QList<TFaceShapes> masks_;
    QComboBox* purpose_;
    QComboBox* shape_;
    PaperLengthBox* hole_;
    PaperLengthBox* corner_;
    QLabel* holeLabel_;
    QLabel* cornerLabel_;
};

}  // namespace poremi
