#pragma once
// The paper a new document starts on: the one the settings name, else the first system paper,
// else the first paper; turned as the settings say. And the new document itself.

#include <QtCore/QString>
#include <memory>

namespace poremi {

class TLabelData;
class TPaperInfo;
class TPapersV2;
class TProductDB;

struct DefaultPaper {
    std::unique_ptr<TPaperInfo> paper;  // a copy; none when the database holds no paper
    bool separatelyDesign = true;       // always on for a free-layout paper
};

DefaultPaper defaultPaper(const TPapersV2& papers);
// The paper of that name, or of the name it had in an earlier release; none when neither is
// in the database.
DefaultPaper namedPaper(const TPapersV2& papers, const QString& name, bool landscape);

// An unmodified new document on the paper (none: without paper), with the paper's extra
// information and template designs from the database.
std::unique_ptr<TLabelData> newDocumentOn(const DefaultPaper& start, const TPapersV2& papers,
                                          const TProductDB* products = nullptr);

}  // namespace poremi
