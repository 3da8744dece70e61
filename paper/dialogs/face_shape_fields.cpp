/*
 * Builds and drives the purpose, shape, hole and corner widgets. The purposes are copied into
 * parallel lists, ids_ and masks_, whose indexes match the purpose combo's rows. The shape combo
 * is filled from the chosen purpose's mask, each item carrying its TFaceShape as data, and the
 * hole and corner rows are shown or hidden to suit the current shape. User changes emit changed(),
 * while show() sets every widget with signals blocked.
 */
#include "paper/dialogs/face_shape_fields.h"

#include "paper/dialogs/paper_length_box.h"
#include "paper/purpose.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QFormLayout>
#include <QtWidgets/QLabel>

namespace poremi {

FaceShapeFields::FaceShapeFields(const TPurposeList& purposes, QWidget* parent) : QObject(parent) {
    purpose_ = new QComboBox(parent);
    purpose_->setObjectName(QStringLiteral("cmbPurpose"));
    for (qsizetype i = 0; i < purposes.count(); ++i) {
        ids_.append(purposes[i].id());
        masks_.append(purposes[i].shapeMask());
        purpose_->addItem(purposes[i].displayName());
    }
    shape_ = new QComboBox(parent);
    shape_->setObjectName(QStringLiteral("cmbShape"));
    hole_ = new PaperLengthBox(100, 1000, parent);
    hole_->setObjectName(QStringLiteral("edtHole"));
    corner_ = new PaperLengthBox(0, 1000, parent);
    corner_->setObjectName(QStringLiteral("edtCorner"));
    holeLabel_ = new QLabel(QStringLiteral("内円のサイズ(&C)"), parent);
    holeLabel_->setBuddy(hole_);
    cornerLabel_ = new QLabel(QStringLiteral("角丸のサイズ(&F)"), parent);
    cornerLabel_->setBuddy(corner_);
    // A new purpose refills the shapes before changed() is emitted, so listeners read a shape that
    // the purpose offers.
    connect(purpose_, &QComboBox::currentIndexChanged, this, [this] {
        fillShapes();
        emit changed();
    });
    connect(shape_, &QComboBox::currentIndexChanged, this, [this] {
        showShapeFields();
        emit changed();
    });
    for (PaperLengthBox* box : {hole_, corner_}) connect(box, &QSpinBox::valueChanged, this, &FaceShapeFields::changed);
}

void FaceShapeFields::addRowsTo(QFormLayout& form) {
    form.addRow(QStringLiteral("用途"), purpose_);
    form.addRow(QStringLiteral("形状"), shape_);
    form.addRow(holeLabel_, hole_);
    form.addRow(cornerLabel_, corner_);
}

void FaceShapeFields::fillShapes() {
    // The earlier shape is kept by its text when the new list still has it; otherwise findText
    // gives -1, max turns it into 0, and the first item is taken.
    const QString before = shape_->currentText();
    const int chosen = purpose_->currentIndex();
    const TFaceShapes mask = chosen >= 0 ? masks_.at(chosen) : TFaceShapes();
    const QStringList names = faceShapeDisplayNames();
    // Blocked so that clearing and refilling does not emit changed() partway through.
    const QSignalBlocker quiet(shape_);
    shape_->clear();
    for (int s = 0; s < kFaceShapeCount; ++s)
        if (mask.allows(TFaceShape(s))) shape_->addItem(names.at(s), s);
    shape_->setCurrentIndex(std::max(0, shape_->findText(before)));
    showShapeFields();
}

void FaceShapeFields::showShapeFields() {
    const TFaceShape current = shape();
    hole_->setVisible(hasCutCenter(current));
    holeLabel_->setVisible(hasCutCenter(current));
    corner_->setVisible(hasRoundCorners(current));
    cornerLabel_->setVisible(hasRoundCorners(current));
}

void FaceShapeFields::show(const QString& purpose, TFaceShape shape, int hole, int corner) {
    const QSignalBlocker quietPurpose(purpose_);
    const QSignalBlocker quietShape(shape_);
    const QSignalBlocker quietHole(hole_);
    const QSignalBlocker quietCorner(corner_);
    shownPurpose_ = purpose;
    qsizetype index = -1;
    // Searches from the end, so among ids that are equal case-insensitively the last one wins; an
    // unknown purpose leaves the combo with no row, and purpose() then returns shownPurpose_.
    for (qsizetype i = ids_.size() - 1; i >= 0 && index < 0; --i)
        if (ids_.at(i).compare(purpose, Qt::CaseInsensitive) == 0) index = i;
    purpose_->setCurrentIndex(int(index));
    {
        // The shape list of the purpose, with the face's shape chosen when offered.
        shape_->clear();
        fillShapes();
        // A shape the purpose does not list is offered all the same, so that showing a face
        // never changes it.
        if (shape_->findData(int(shape)) < 0) shape_->addItem(faceShapeDisplayNames().at(shape), int(shape));
        shape_->setCurrentIndex(shape_->findData(int(shape)));
    }
    hole_->setValue(hole);
    corner_->setValue(corner);
    showShapeFields();
}

QString FaceShapeFields::purpose() const {
    const int chosen = purpose_->currentIndex();
    return chosen >= 0 ? ids_.at(chosen) : shownPurpose_;
}

TFaceShape FaceShapeFields::shape() const {
    // With no item chosen, the shape reads as fsRect.
    return shape_->currentIndex() >= 0 ? TFaceShape(shape_->currentData().toInt()) : fsRect;
}

int FaceShapeFields::hole() const { return hole_->value(); }

int FaceShapeFields::corner() const { return corner_->value(); }

}  // namespace poremi
