/*
 * Declares the persisted sample classes: a pen nested in a grid, a collection item, a component
 * with a property of every kind, and a component with one property. Each class keeps its values in
 * private fields behind plain getters and setters. The property tables in the matching source file
 * use these accessors to read and write streams, and the field initializers give a new object its
 * starting values. TSampleObject also owns a grid, a string list and an item collection, and
 * counts its live instances and its loaded calls.
 */
#pragma once
// Persisted classes that exercise every kind of property, for the stream tests, the benchmark
// and the fuzz target.

#include "document/stream/collection.h"
#include "document/stream/component.h"
#include "document/stream/string_list.h"

#include <QtCore/QList>
#include <QtCore/QPoint>
#include <memory>

namespace poremi::sample {

// The enumerators' order matches the name list lsSolid, lsDash, lsDot used for both Shape and
// LineShape.
enum class LineShape { lsSolid, lsDash, lsDot };
enum Option { soBold = 1, soItalic = 2, soUnderline = 4 };  // set members, bit i = element i

// Persisted as the Pen object of a TSampleGrid.
class TSamplePen : public TPersistent {
    POREMI_PERSISTENT(TSamplePen)
public:
    qint64 color() const { return color_; }
    void setColor(qint64 color) { color_ = color; }
    int width() const { return width_; }
    void setWidth(int width) { width_ = width; }

private:
    qint64 color_ = 0;  // clBlack
    int width_ = 1;
};

// Persisted as the Grid object of TSampleObject, with its pen nested one level further.
class TSampleGrid : public TPersistent {
    POREMI_PERSISTENT(TSampleGrid)
public:
    LineShape lineShape() const { return lineShape_; }
    void setLineShape(LineShape shape) { lineShape_ = shape; }
    int size() const { return size_; }
    void setSize(int size) { size_ = size; }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }
    TSamplePen* pen() const { return pen_.get(); }

private:
    LineShape lineShape_ = LineShape::lsSolid;
    int size_ = 10;
    bool visible_ = false;
    // Created with the grid, so pen() does not return null.
    std::unique_ptr<TSamplePen> pen_ = std::make_unique<TSamplePen>();
};

// An item of TSampleObject's items collection; Link points at a component that the item does not
// own.
class TSampleItem : public TCollectionItem {
    POREMI_PERSISTENT(TSampleItem)
public:
    const QString& id() const { return id_; }
    void setId(const QString& id) { id_ = id; }
    int value() const { return value_; }
    void setValue(int value) { value_ = value; }
    TComponent* link() const { return link_; }
    void setLink(TComponent* link) { link_ = link; }

private:
    QString id_;
    int value_ = 0;
    TComponent* link_ = nullptr;
};

class TSampleObject : public TComponent {
    POREMI_PERSISTENT(TSampleObject)
public:
    TSampleObject();
    ~TSampleObject() override;
    // Instances constructed minus instances destroyed, kept in one counter shared by all
    // instances.
    static int liveCount();

    int left() const { return left_; }
    void setLeft(int v) { left_ = v; }
    int top() const { return top_; }
    void setTop(int v) { top_ = v; }
    qint64 big() const { return big_; }
    void setBig(qint64 v) { big_ = v; }
    // Kept in a 16-bit field, narrower than the int used by the other integer properties.
    qint16 small() const { return small_; }
    void setSmall(qint16 v) { small_ = v; }
    const QString& caption() const { return caption_; }
    void setCaption(const QString& v) { caption_ = v; }
    const QString& title() const { return title_; }
    void setTitle(const QString& v) { title_ = v; }
    double ratio() const { return ratio_; }
    void setRatio(double v) { ratio_ = v; }
    double date() const { return date_; }
    void setDate(double v) { date_ = v; }
    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    bool locked() const { return locked_; }
    void setLocked(bool v) { locked_ = v; }
    LineShape shape() const { return shape_; }
    void setShape(LineShape v) { shape_ = v; }
    int options() const { return options_; }
    void setOptions(int v) { options_ = v; }
    qint64 color() const { return color_; }
    void setColor(qint64 v) { color_ = v; }
    int cursor() const { return cursor_; }
    void setCursor(int v) { cursor_ = v; }
    quint8 charset() const { return charset_; }
    void setCharset(quint8 v) { charset_ = v; }
    char mark() const { return mark_; }
    void setMark(char v) { mark_ = v; }
    int hidden() const { return hidden_; }
    void setHidden(int v) { hidden_ = v; }
    int conditional() const { return conditional_; }
    void setConditional(int v) { conditional_ = v; }
    // Decides whether Conditional is written: only when it is not 0.
    bool hasConditional() const { return conditional_ != 0; }
    TComponent* target() const { return target_; }
    void setTarget(TComponent* v) { target_ = v; }

    TSampleGrid* grid() const { return grid_.get(); }
    TStringList* lines() const { return lines_.get(); }
    CollectionOf<TSampleItem>* items() const { return items_.get(); }

    // Binary custom property "Points": count, then X, Y pairs; written when there are points.
    QList<QPoint> points;
    void defineProperties(TFiler& filer) override;

    // Counts calls to loaded, starting from 0 for each new object.
    int loadedCalls = 0;
    void loaded() override { ++loadedCalls; }

private:
    int left_ = 0;
    int top_ = 0;
    qint64 big_ = 0;
    qint16 small_ = 0;
    QString caption_;
    QString title_ = QStringLiteral("untitled");
    double ratio_ = 1.5;
    double date_ = 0;
    bool visible_ = true;
    bool locked_ = false;
    LineShape shape_ = LineShape::lsSolid;
    int options_ = 0;
    qint64 color_ = 0xFFFFFF;
    int cursor_ = 0;
    quint8 charset_ = 1;
    char mark_ = '*';
    int hidden_ = 0;
    int conditional_ = 0;
    // Set through the Target reference property; the component is never owned or deleted here.
    TComponent* target_ = nullptr;
    // The three sub-objects are created with the object and held for its lifetime, so grid(),
    // lines() and items() return non-null pointers.
    std::unique_ptr<TSampleGrid> grid_ = std::make_unique<TSampleGrid>();
    std::unique_ptr<TStringList> lines_ = std::make_unique<TStringList>();
    std::unique_ptr<CollectionOf<TSampleItem>> items_ = std::make_unique<CollectionOf<TSampleItem>>();
};

// A component with one property, owning the children it is given.
class TSampleGroup : public TComponent {
    POREMI_PERSISTENT(TSampleGroup)
public:
    int level() const { return level_; }
    void setLevel(int v) { level_ = v; }

private:
    int level_ = 0;
};

// Registers the sample classes (harmless when called again).
void registerSampleClasses();

}  // namespace poremi::sample
