/*
 * Builds the database file locations from expanded macros in native path form. It opens them
 * through the start-up routine, with the application name as the caption of its messages.
 */
#include "app/cli/user_paper_database.h"

#include "base/native_path.h"
#include "core/app_frame.h"
#include "paper/database/paper_database_startup.h"

namespace poremi {

std::unique_ptr<TPapersV2> openUserPaperDatabase() {
    const auto path = [](const char* macro) { return toNativePath(ExpandMacros(QString::fromLatin1(macro))); };
    const PaperDatabaseFiles files{path("$(PaperInfo)"), path("$(UpdatePaperInfo)"), path("$(SystemPaperInfo)"),
                                   path("$(UserPreferenceFolder)")};
    PaperDatabaseFeedback feedback;
    feedback.caption = ExpandMacros(QStringLiteral("$(AppName)"));
    return openPaperDatabaseAtStart(files, feedback);
}

}  // namespace poremi
