// The platform core is built without Qt: only the Qt back-end may see it.
#include "platform/core/file.h"

// Not found:
#include <QtWidgets/QWidget>
