#include "Texts.h"

#include "model/TextFile.h"

namespace localisation {

const Messages& text(const QString& key) {
    return TextFile::game().messages(key);
}

}  // namespace localisation
