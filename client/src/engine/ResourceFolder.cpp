/*
 * Gives QML the resource base URL as a plain string.
 */
#include "ResourceFolder.h"

#include "core/Resources.h"

#include <QUrl>

namespace platform {

QString ResourceFolder::url() const {
    return Resources::url(QString()).toString();
}

}  // namespace platform
