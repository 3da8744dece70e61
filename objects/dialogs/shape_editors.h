#pragma once
// The property editors of the shape objects: each opens its dialog on the object and records
// what OK changed as one undoable step "設定変更".

#include "document/model/designer.h"

#include <functional>

namespace poremi {

// Rectangles and ellipses.
class TDORectEditor : public TDODesigner {
public:
    bool edit(TDrawObject& object, TActionList& history, bool& cancelled) override;
};

// Lines and arcs; decorated rules have an editor of their own.
class TDOLineEditor : public TDODesigner {
public:
    bool edit(TDrawObject& object, TActionList& history, bool& cancelled) override;
};

// Decorated rules, with the patterns of the data folder "ILLUST\DecoLine"; without that
// folder the edit counts as cancelled.
class TDODecoLineEditor : public TDODesigner {
public:
    // Finds a data folder by its relative path, telling the user by its display name when it
    // is missing (the application's frame does); empty when it is nowhere.
    using FolderLocator = std::function<QString(const QString& relativePath, const QString& displayName)>;
    explicit TDODecoLineEditor(FolderLocator locateDataFolder);
    bool edit(TDrawObject& object, TActionList& history, bool& cancelled) override;

private:
    FolderLocator locateDataFolder_;
};

}  // namespace poremi
