/*
 * Builds the navigation pieces shared by the step screens and ties them to the main window's
 * commands by name. Both the step ribbon and the "戻る" and "次へ" buttons call runWindowCommand. It
 * looks for a QAction of that object name among the direct children of the screen's window and
 * triggers it only when enabled. On a window without such actions the controls do nothing.
 */
#include "app/screens/step_screen_parts.h"

#include "app/screens/free_screen_ribbon.h"

#include <QtGui/QAction>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace poremi {

void runWindowCommand(const QWidget& screen, const QString& name) {
    QWidget* host = screen.window();
    // Only direct children of the window are searched; a missing or disabled command is ignored
    // without a message.
    QAction* command = host ? host->findChild<QAction*>(name, Qt::FindDirectChildrenOnly) : nullptr;
    if (command && command->isEnabled()) command->trigger();
}

FreeScreenRibbon* makeStepRibbon(QWidget& screen, const QStringList& steps) {
    auto* ribbon = new FreeScreenRibbon(&screen);
    ribbon->setSteps(steps);
    // The screen is the connection's context, so the captured reference is not used after the
    // screen is destroyed.
    QObject::connect(ribbon, &FreeScreenRibbon::commandChosen, &screen,
                     [&screen](const QString& command) { runWindowCommand(screen, command); });
    return ribbon;
}

StepNavigation makeStepNavigation(QWidget& screen, const QString& hint, const QString& backCommand, const QString& nextCommand) {
    StepNavigation navigation;
    navigation.bar = new QWidget(&screen);
    auto* layout = new QHBoxLayout(navigation.bar);
    layout->setContentsMargins(0, 0, 0, 0);
    // The label and buttons are made without a parent; adding them to the layout puts them under
    // the bar.
    auto* hintLabel = new QLabel(hint);
    hintLabel->setObjectName(QStringLiteral("Hint"));
    hintLabel->setWordWrap(true);
    // Stretch 1 gives the hint all spare width, keeping the buttons at their minimum size on the
    // right.
    layout->addWidget(hintLabel, 1);
    navigation.back = new QPushButton(QStringLiteral("戻る"));
    navigation.back->setObjectName(QStringLiteral("BackButton"));
    navigation.next = new QPushButton(QStringLiteral("次へ"));
    navigation.next->setObjectName(QStringLiteral("NextButton"));
    for (QPushButton* button : {navigation.back, navigation.next}) {
        button->setMinimumWidth(96);
        layout->addWidget(button);
    }
    // The command names are captured by value, so they outlive the caller's strings.
    QObject::connect(navigation.back, &QPushButton::clicked, &screen, [&screen, backCommand] { runWindowCommand(screen, backCommand); });
    QObject::connect(navigation.next, &QPushButton::clicked, &screen, [&screen, nextCommand] { runWindowCommand(screen, nextCommand); });
    return navigation;
}

}  // namespace poremi
