#include "runtime/system_errors.hpp"

#include <cerrno>

namespace tarifolux {

std::string systemErrorText(int errnum) {
    switch (errnum) {
        case ENOENT:
            return "Datei oder Ordner nicht gefunden";
        case EACCES:
        case EPERM:
            return "keine Berechtigung";
        case EISDIR:
            return "ist ein Ordner";
        case ENOTDIR:
            return "ein Teil des Pfads ist kein Ordner";
        case ENAMETOOLONG:
            return "Dateiname zu lang";
        case ELOOP:
            return "zu viele symbolische Verknüpfungen hintereinander";
        case EPIPE:
            return "das lesende Programm hat die Verbindung geschlossen";
        case EBADF:
            return "kein offener Dateideskriptor (geschlossen?)";
        case ENOSPC:
            return "kein Platz mehr auf dem Datenträger";
#ifdef EDQUOT
        case EDQUOT:
            return "Speicherkontingent erschöpft";
#endif
        case EROFS:
            return "Dateisystem nur lesbar";
        case EIO:
            return "Ein-/Ausgabefehler des Datenträgers";
        case EEXIST:
            return "Datei gibt es schon";
        case ENXIO:
            return "kein Gerät oder keine Gegenstelle dahinter";
        case ENODEV:
            return "kein passendes Gerät";
        case ETXTBSY:
            return "Datei wird gerade als Programm ausgeführt";
        case EFBIG:
            return "Datei zu groß";
        case EMFILE:
        case ENFILE:
            return "zu viele offene Dateien";
        case ENOMEM:
            return "nicht genug Arbeitsspeicher";
        case EINVAL:
            return "ungültiges Argument";
        case EBUSY:
            return "Gerät oder Datei belegt";
        case EXDEV:
            return "liegt auf einem anderen Dateisystem";
        case EAGAIN:
            return "vorübergehend nicht verfügbar, bitte noch einmal versuchen";
        case EINTR:
            return "unterbrochen";
        case ESPIPE:
            return "Datei lässt sich nicht durchsuchen";
        case EOVERFLOW:
            return "Wert zu groß für den Datentyp";
        case ECONNRESET:
            return "Verbindung von der Gegenstelle zurückgesetzt";
        case ENOTEMPTY:
            return "Ordner ist nicht leer";
        case EMLINK:
            return "zu viele Verknüpfungen";
        case ETIMEDOUT:
            return "Zeit überschritten";
        default:
            return "Systemfehler Nummer " + std::to_string(errnum);
    }
}

}  // namespace tarifolux
