#pragma once
// A dialog shown, checked that every visible widget lies inside it, and kept as a picture
// named after the platform in the test's output folder, for people to look at.

#include "tests/support/test_environment.h"

#include <QtCore/QDir>
#include <QtGui/QGuiApplication>
#include <QtTest/QTest>
#include <QtWidgets/QDialog>
#include <gtest/gtest.h>

namespace poremi::test {

inline void keepDialogPicture(QDialog& dialog, const QString& name) {
    QDir().mkpath(outputFolder());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QTest::qWait(50);
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        const QRect inside = QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
        EXPECT_TRUE(dialog.rect().contains(inside)) << name.toStdString() << " " << widget->metaObject()->className();
    }
    const QImage shot = dialog.grab().toImage();
    EXPECT_TRUE(shot.save(outputFolder() + QStringLiteral("/%1_%2.png").arg(name, QGuiApplication::platformName())));
    dialog.hide();
}

}  // namespace poremi::test
