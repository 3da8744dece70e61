#pragma once
// What the template and text-input steps share: the strip of steps above them, the row of
// "戻る" and "次へ" below them, and running a command of the main window they are shown in.

#include <QtCore/QString>
#include <QtCore/QStringList>

class QPushButton;
class QWidget;

namespace poremi {

class FreeScreenRibbon;

// Runs the main window's command of that name when it is enabled.
void runWindowCommand(const QWidget& screen, const QString& name);

// The steps up to the current one, which is the last; the others run their commands.
FreeScreenRibbon* makeStepRibbon(QWidget& screen, const QStringList& steps);

struct StepNavigation {
    QWidget* bar = nullptr;
    QPushButton* back = nullptr;
    QPushButton* next = nullptr;
};
// The hint on the left, "戻る" and "次へ" running the two commands.
StepNavigation makeStepNavigation(QWidget& screen, const QString& hint, const QString& backCommand, const QString& nextCommand);

}  // namespace poremi
