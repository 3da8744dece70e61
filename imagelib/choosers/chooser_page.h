#pragma once
// One page of a picture chooser: it tells whether it has something to take and gives it.

#include "imagelib/picture_loader.h"

#include <QtWidgets/QWidget>

namespace poremi {

class ChooserPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    virtual bool hasChoice() const = 0;
    // Puts the chosen picture into picture; files are read through the loader, whose error
    // passes (picture is then unchanged).
    virtual void takeChoice(const PictureLoader& loader, TPictureEx& picture) const = 0;

signals:
    void choiceChanged();
    // A double click on a picture: the choice is meant to be taken at once.
    void choiceActivated();
};

}  // namespace poremi
