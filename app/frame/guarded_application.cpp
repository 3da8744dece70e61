#include "app/frame/guarded_application.h"

#include "core/app_frame.h"

#include <QtGui/QFont>

namespace poremi {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {
    // Full hinting drops the thin underscore of the Japanese faces at interface sizes ("a_b"
    // shows as "a b"); vertical hinting keeps it, as desktops that choose slight hinting do.
    QFont interfaceFont = font();
    interfaceFont.setHintingPreference(QFont::PreferVerticalHinting);
    setFont(interfaceFont);
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        if (TAppFrame* frame = TAppFrame::instance()) {
            frame->handleException(error);
        } else {
            qWarning("%s", error.what());
        }
    }
    return false;
}

}  // namespace poremi
