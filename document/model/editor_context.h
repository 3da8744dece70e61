#pragma once
// What one editing window shares: the history of its edits and the designers that create,
// edit and drag its objects. The main window owns one and hands it to its screens and their
// draw sites; a site asks it for everything an edit needs.

#include "document/model/action_history.h"
#include "document/model/designer.h"

namespace poremi {

class EditorContext {
public:
    EditorContext() = default;
    EditorContext(const EditorContext&) = delete;
    EditorContext& operator=(const EditorContext&) = delete;

    TActionList& history() { return history_; }
    const TActionList& history() const { return history_; }
    TDODesignerList& designers() { return designers_; }

private:
    TActionList history_;
    TDODesignerList designers_;
};

}  // namespace poremi
