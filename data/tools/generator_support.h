#pragma once
// What the data generators share: failing with a message, reading and writing files, the
// readable list format, colours, and the figures several generators draw.

#include <QtCore/QByteArray>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPainterPath>

#include <functional>
#include <numbers>

namespace poremi::generator {

constexpr double pi = std::numbers::pi;

[[noreturn]] void fail(const QString& message);

QByteArray readFile(const QString& path);
// Replaced atomically; missing folders are made.
void writeFile(const QString& path, const QByteArray& bytes);

// One "item=" line: its first field and the rest.
struct Item {
    QString file;
    QStringList arguments;
};

// One section of a list, with its "Name" and "Dir" keys and its items.
struct Genre {
    QString section;
    QString name;
    QString folder;
    QList<Item> items;
    QList<std::pair<QString, QString>> values;  // every key of the section, in order
    QString value(const QString& key) const;
};

// A list in UTF-8: "[section]" lines, "key=value" lines, ";" comments; items split at ";".
QList<Genre> readList(const QString& path);

// The native path of a "\\"-separated data path below the data root.
QString nativeFolder(const QString& root, const QString& dataPath);

QColor colourAt(const QStringList& arguments, int index);
QColor mix(const QColor& a, const QColor& b, double t);

// A catalogue text in CP932 with CR LF line ends; fails when a character has no CP932 form.
QByteArray catalogueText(const QString& text);

QPainterPath heartPath(QPointF centre, double size);
// A polygon of corners points around centre, corner i at radius(i), the first at the angle turn
// (radians, y down).
QPainterPath radialPolygon(QPointF centre, int corners, const std::function<double(int)>& radius, double turn);
// A star of points tips, the first at the angle turn (radians, y down).
QPainterPath starPath(QPointF centre, double outer, double inner, double turn = -pi / 2, int points = 5);
QPainterPath notePath(QPointF at, double size);

// An SVG file rendered at size × size, each "{key}" replaced by its colour first.
QImage renderSvg(const QString& file, const QList<std::pair<QString, QString>>& colours, int size);

}  // namespace poremi::generator
