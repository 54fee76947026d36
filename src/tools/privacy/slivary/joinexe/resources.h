// Identifiers of the stub's dialog.
#pragma once

#define kProgressDialog 100
#define kStatusText 101
#define kProgressBar 102
