// Identifiers of the stub's dialog.
#pragma once

#define kPasswordDialog 100
#define kAboutText 101
#define kHintText 102
#define kPasswordEdit 103
#define kFolderEdit 104
#define kProgressBar 105
