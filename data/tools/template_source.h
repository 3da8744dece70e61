#pragma once
// The template collection as written in data/templates: the index "Template.ini" (the
// collection's index in UTF-8) and files of templates, each a shipped sheet's label with the
// objects drawn on it, bottom first (data/templates/README.md describes the format). Parsing
// only; nothing here makes objects.

#include "render/geometry/rect.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <variant>
#include <vector>

namespace poremi::templatesource {

// Colours as the objects keep them: 0x00BBGGRR.
using Colour = quint32;

struct Fill {
    enum Kind { None, Solid, Linear, Circle, Box };
    Kind kind = None;
    QList<Colour> colours;
    int angle = 0;  // degrees, linear gradients only
};

struct Font {
    QString name;
    int size = 10;  // points
    bool bold = false;
    bool italic = false;
};

struct Shape {
    enum Kind { Rectangle, RoundRectangle, Ellipse };
    Kind kind = Rectangle;
    TRect rect;
    Fill fill;
    int frameWidth = 0;
    Colour frameColour = 0;
    int angle = 0;
};

struct Text {
    TRect rect;
    Font font;
    Colour colour = 0;
    int align = 0;  // 0 left, 1 centre, 2 right
    bool vertical = false;
    int charSpacing = 0;
    int angle = 0;
    QString caption;  // an input item taking what the caption binds to; empty for a plain text
    QStringList lines;
};

// A numbered track list: columns × rows slots filled down each column, each a number, a
// title taking "曲名n" and a time taking "演奏時間n".
struct Tracks {
    TRect rect;
    int columns = 1;
    int rows = 10;
    int gap = 40;  // between columns
    Font font;
    QString numberFont;
    Colour colour = 0;
    Colour numberColour = 0;
    Colour timeColour = 0;
};

using Item = std::variant<Shape, Text, Tracks>;

struct Template {
    QString name;
    QString file;   // base name of the document, unique in its folder
    QString genre;
    QString paper;  // a shipped sheet
    int label = 1;  // from 1
    std::vector<Item> items;
    QString origin;  // "file:line" of the name, for messages
};

struct IndexSection {
    QString name;  // the face type the section is for
    QStringList genres;
    QStringList folders;
};

// Both throw poremi::Exception with "file:line: reason" on anything they do not understand.
std::vector<IndexSection> readIndex(const QString& path);
std::vector<Template> readTemplates(const QString& path);

}  // namespace poremi::templatesource
