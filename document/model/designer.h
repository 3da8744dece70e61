#pragma once
// Designers let the editing engine create, edit and drag objects without knowing their
// classes. The registry asks the designer registered last first and stops at the first that
// handles the request.

#include <QtCore/QString>
#include <memory>
#include <vector>

namespace poremi {

class ObjectSite;
class TActionList;
class TDrawObject;

// What a drawing tool asks for: the object of a class, readied for the tool by its name, and
// how it is placed. The screens' tool table and the paste give them; the model keeps none.
struct ObjectTool {
    QString toolName;
    QString className;
    bool editedFirst = true;   // the property editor opens before the object is placed
    bool drawnByUser = false;  // the user draws the object with the mouse
};

class IDODesigner {
public:
    virtual ~IDODesigner() = default;
    // Creates an object for a drawing tool and places it on the site.
    virtual bool createObject(ObjectSite& site, const ObjectTool& tool) = 0;
    // A bare object for a tool, or none.
    virtual std::unique_ptr<TDrawObject> createInstance(const ObjectTool& tool) = 0;
    // Opens the property editor and records what it changed in the history; cancelled tells
    // whether the user gave up.
    virtual bool edit(TDrawObject& object, TActionList& history, bool& cancelled) = 0;
    // Makes the handles of a selected object.
    virtual bool showHandles(TDrawObject& object) = 0;
    // Makes the ghosts of a drag by the handle (−1 moves, −2 creates, 0 and up resize).
    virtual bool beginDrag(TDrawObject& object, int handle) = 0;
};

// Handles nothing; designers override what they handle.
class TDODesigner : public IDODesigner {
public:
    bool createObject(ObjectSite& site, const ObjectTool& tool) override;
    std::unique_ptr<TDrawObject> createInstance(const ObjectTool& tool) override;
    bool edit(TDrawObject& object, TActionList& history, bool& cancelled) override;
    bool showHandles(TDrawObject& object) override;
    bool beginDrag(TDrawObject& object, int handle) override;
};

// The designers of one editing context, filled when the context is made.
class TDODesignerList {
public:
    void registerDesigner(std::shared_ptr<TDODesigner> designer);
    // Removes and releases a designer (its module is going away).
    void unregisterDesigner(const TDODesigner& designer);
    void clear() { designers_.clear(); }

    bool createObject(ObjectSite& site, const ObjectTool& tool);
    std::unique_ptr<TDrawObject> createInstance(const ObjectTool& tool);
    // True when a designer edited the object and the user did not cancel; the handles of the
    // object's site are then refreshed.
    bool edit(TDrawObject& object, TActionList& history);
    bool showHandles(TDrawObject& object);
    bool beginDrag(TDrawObject& object, int handle);

private:
    // The designers, the last registered first. A copy: a designer may register or remove
    // designers while it is asked.
    std::vector<std::shared_ptr<TDODesigner>> newestFirst() const { return {designers_.rbegin(), designers_.rend()}; }

    std::vector<std::shared_ptr<TDODesigner>> designers_;  // in registration order
};

// The creating designer: makes the object of a tool's class, when that class is registered
// and is a draw object, and places new objects on a site.
class TLOCreator : public TDODesigner {
public:
    // Asks the site's designers for the object, readies it for the tool, opens its editor first
    // where the tool asks for that (a cancelled edit frees it), adds it to the site and either
    // lets the user draw it or fits, centres, selects and records it as "追加". False only for
    // a tool that makes no object.
    bool createObject(ObjectSite& site, const ObjectTool& tool) override;
    std::unique_ptr<TDrawObject> createInstance(const ObjectTool& tool) override;
};

}  // namespace poremi
