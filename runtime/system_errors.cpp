#include "runtime/system_errors.hpp"

#include <cerrno>
#include <string_view>

namespace tarifolux {

namespace {

constexpr std::string_view kQuotaExceeded = "Speicherkontingent erschöpft";

// The codes of winerror.h that have no errno of the same meaning.
std::string windowsErrorText(unsigned long code) {
    switch (code) {
        case 15:  // ERROR_INVALID_DRIVE
            return "Laufwerk nicht gefunden";
        case 21:  // ERROR_NOT_READY
            return "Laufwerk nicht bereit";
        case 32:  // ERROR_SHARING_VIOLATION
            return "Datei wird von einem anderen Programm benutzt";
        case 33:  // ERROR_LOCK_VIOLATION
            return "ein Teil der Datei ist von einem anderen Programm gesperrt";
        case 50:  // ERROR_NOT_SUPPORTED
            return "vom System nicht unterstützt";
        case 53:  // ERROR_BAD_NETPATH
            return "Netzwerkpfad nicht gefunden";
        case 64:  // ERROR_NETNAME_DELETED
            return "Netzwerkverbindung unterbrochen";
        case 67:  // ERROR_BAD_NET_NAME
            return "Netzwerkfreigabe nicht gefunden";
        case 123:  // ERROR_INVALID_NAME
            return "Dateiname, Ordnername oder Laufwerksbezeichnung ungültig";
        case 1175:  // ERROR_UNABLE_TO_REMOVE_REPLACED
            return "die alte Datei lässt sich nicht ersetzen";
        case 1176:  // ERROR_UNABLE_TO_MOVE_REPLACEMENT
        case 1177:  // ERROR_UNABLE_TO_MOVE_REPLACEMENT_2
            return "die neue Datei lässt sich nicht an ihren Platz bringen";
        case 1224:  // ERROR_USER_MAPPED_FILE
            return "Datei ist von einem Programm in den Speicher eingeblendet";
        case 1295:  // ERROR_DISK_QUOTA_EXCEEDED
            return std::string(kQuotaExceeded);
        default:
            return "Windows-Fehler Nummer " + std::to_string(code);
    }
}

}  // namespace

int fromWindowsError(unsigned long code) {
    switch (code) {
        case 2:    // ERROR_FILE_NOT_FOUND
        case 3:    // ERROR_PATH_NOT_FOUND
            return ENOENT;
        case 4:  // ERROR_TOO_MANY_OPEN_FILES
            return EMFILE;
        case 5:     // ERROR_ACCESS_DENIED
        case 65:    // ERROR_NETWORK_ACCESS_DENIED
        case 1920:  // ERROR_CANT_ACCESS_FILE
            return EACCES;
        case 6:  // ERROR_INVALID_HANDLE
            return EBADF;
        case 8:   // ERROR_NOT_ENOUGH_MEMORY
        case 14:  // ERROR_OUTOFMEMORY
            return ENOMEM;
        case 17:  // ERROR_NOT_SAME_DEVICE
            return EXDEV;
        case 19:  // ERROR_WRITE_PROTECT
            return EROFS;
        case 23:  // ERROR_CRC
        case 29:  // ERROR_WRITE_FAULT
        case 30:  // ERROR_READ_FAULT
        case 31:  // ERROR_GEN_FAILURE
            return EIO;
        case 39:   // ERROR_HANDLE_DISK_FULL
        case 112:  // ERROR_DISK_FULL
            return ENOSPC;
        case 80:   // ERROR_FILE_EXISTS
        case 183:  // ERROR_ALREADY_EXISTS
            return EEXIST;
        case 87:  // ERROR_INVALID_PARAMETER
            return EINVAL;
        case 109:  // ERROR_BROKEN_PIPE
        case 232:  // ERROR_NO_DATA (the pipe is being closed)
            return EPIPE;
        case 145:  // ERROR_DIR_NOT_EMPTY
            return ENOTEMPTY;
        case 170:  // ERROR_BUSY
        case 231:  // ERROR_PIPE_BUSY
            return EBUSY;
        case 206:  // ERROR_FILENAME_EXCED_RANGE
            return ENAMETOOLONG;
        case 267:  // ERROR_DIRECTORY
            return ENOTDIR;
        case 995:  // ERROR_OPERATION_ABORTED
            return EINTR;
        case 1167:  // ERROR_DEVICE_NOT_CONNECTED
            return ENXIO;
        case 1921:  // ERROR_CANT_RESOLVE_FILENAME (a loop of links)
            return ELOOP;
        default:
            return kWindowsErrors + static_cast<int>(code & 0x3fffffff);
    }
}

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
            return std::string(kQuotaExceeded);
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
            if (errnum >= kWindowsErrors) {
                return windowsErrorText(static_cast<unsigned long>(errnum - kWindowsErrors));
            }
            return "Systemfehler Nummer " + std::to_string(errnum);
    }
}

}  // namespace tarifolux
