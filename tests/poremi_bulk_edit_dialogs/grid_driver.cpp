/*
 * Drives an InputListGrid in tests by building Qt mouse and key events and delivering them with
 * QApplication::sendEvent, which is synchronous, so the widget's handlers have run before each
 * helper returns. Mouse events go to the grid's viewport at the centre of the cell given by
 * cellRect, so a click or drag lands where a person's pointer would. The file also supplies two
 * fixed lists of Japanese text, twenty titles and twenty captions, that tests can load into a
 * grid.
 */
#include "tests/poremi_bulk_edit_dialogs/grid_driver.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

namespace poremi::test {
namespace {

QPointF centreOf(const InputListGrid& grid, int row, int column) { return grid.cellRect(row, column).center(); }

void sendMouse(InputListGrid& grid, QEvent::Type type, QPointF at, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    // The changing button is always LeftButton, and `buttons` is the state after the event. A
    // press therefore passes LeftButton and a release passes NoButton. The position is in viewport
    // coordinates, and mapToGlobal supplies the matching screen position.
    QMouseEvent event(type, at, grid.viewport()->mapToGlobal(at), Qt::LeftButton, buttons, modifiers);
    QApplication::sendEvent(grid.viewport(), &event);
}

}  // namespace

void pressRow(InputListGrid& grid, int row, Qt::KeyboardModifiers modifiers, int column) {
    const QPointF at = centreOf(grid, row, column);
    sendMouse(grid, QEvent::MouseButtonPress, at, Qt::LeftButton, modifiers);
    // A release sent to the same point completes a click. A release elsewhere would read as a
    // drag.
    sendMouse(grid, QEvent::MouseButtonRelease, at, Qt::NoButton, modifiers);
}

void dragRow(InputListGrid& grid, int fromRow, int ontoRow, int column) {
    sendMouse(grid, QEvent::MouseButtonPress, centreOf(grid, fromRow, column), Qt::LeftButton, {});
    // A single move jumps straight onto the target cell with the left button held. No intermediate
    // rows are crossed, so only the start and end rows are seen by the grid.
    sendMouse(grid, QEvent::MouseMove, centreOf(grid, ontoRow, column), Qt::LeftButton, {});
    sendMouse(grid, QEvent::MouseButtonRelease, centreOf(grid, ontoRow, column), Qt::NoButton, {});
}

void pressKey(QWidget& widget, int key, Qt::KeyboardModifiers modifiers) {
    // Only a key press is sent, with no release, so handlers that react on release never fire.
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(&widget, &press);
}

QStringList japaneseTitles() {
    return {QStringLiteral("2 はじまりの朝"), QStringLiteral("10 夜明けのうた"), QStringLiteral("ひかりの中で"), QStringLiteral("風のゆくえ"),
            QStringLiteral("さくら坂"), QStringLiteral("星降る夜に"), QStringLiteral("Blue Moon (Acoustic)"), QStringLiteral("海辺の手紙"),
            QStringLiteral("雨上がりのメロディー"), QStringLiteral("遠い日の約束"), QStringLiteral("ｶﾀｶﾅ ﾀｲﾄﾙ"), QStringLiteral("ありがとう"),
            QStringLiteral("夏の終わり"), QStringLiteral("帰り道"), QStringLiteral("銀河鉄道"), QStringLiteral("夢のつづき"),
            QStringLiteral("みずいろの空"), QStringLiteral("時計じかけの恋"), QStringLiteral("木漏れ日"), QStringLiteral("さよならの向こう側")};
}

QStringList japaneseCaptions() {
    QStringList captions{QStringLiteral("アルバム名"), QStringLiteral("アーティスト名")};
    // Starts from the two fixed captions and appends 曲名1, 曲名2 and so on until there are twenty.
    // That makes 曲名18 the last one added, which matches the twenty titles one for one.
    for (int track = 1; captions.size() < 20; ++track) captions.append(QStringLiteral("曲名%1").arg(track));
    return captions;
}

}  // namespace poremi::test
