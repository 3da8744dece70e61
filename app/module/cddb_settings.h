#pragma once
// The CD database settings in the section "CDDBSettings" below the program's settings key:
// "CDDBUserName", "CDDBPassword" (scrambled), "CDDBMailAddress", "CDDBTarget", and the server
// and test-submission choice ("CDDBServer", "CDDBSubmitTest") that today's servers need, the
// services a lookup asks in order ("LookupOrder": "cddb,musicbrainz") and the MusicBrainz server
// ("MusicBrainzServer").

#include "music/cddb/dialogs/cddb_services.h"

namespace poremi {

class SettingsCddb : public CddbSettings {
public:
    CddbAccount account() const override;
    void setAccount(const CddbAccount& account) override;
    QString preferredDrive() const override;
    // Remembers the drive the user looked up.
    void setPreferredDrive(const QString& drive);
};

}  // namespace poremi
