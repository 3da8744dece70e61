#pragma once
// The property editors of the shape objects: each opens its dialog on the object and records
// what OK changed as one undoable step "設定変更".

#include "document/model/designer.h"

#include <functional>
#include <memory>

namespace poremi {

class PictureChoice;

// Rectangles and ellipses; picture fills are chosen with the choice given (none: not at all).
class TDORectEditor : public TDODesigner {
public:
    explicit TDORectEditor(std::shared_ptr<PictureChoice> choice = nullptr) : choice_(std::move(choice)) {}
    bool edit(TDrawObject& object, TActionList& history, bool& cancelled) override;

private:
    std::shared_ptr<PictureChoice> choice_;
};

// Lines and arcs; decorated rules have an editor of their own.
class TDOLineEditor : public TDODesigner {
public:
    explicit TDOLineEditor(std::shared_ptr<PictureChoice> choice = nullptr) : choice_(std::move(choice)) {}
    bool edit(TDrawObject& object, TActionList& history, bool& cancelled) override;

private:
    std::shared_ptr<PictureChoice> choice_;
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
