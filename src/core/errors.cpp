// Out-of-line anchor for the error classes, and the system's reasons in the user's words.
#include "core/errors.hpp"

#include <cerrno>

namespace core {

std::string motivoSistema(const std::error_code& error) {
  if (error.category() == std::generic_category() || error.category() == std::system_category()) {
    switch (error.value()) {
      case ENOENT:
        return "no existe el archivo o la carpeta";
      case ENOTDIR:
        return "una parte de la ruta no es una carpeta";
      case EISDIR:
        return "es una carpeta";
      case EACCES:
      case EPERM:
        return "no hay permiso";
      case EROFS:
        return "el disco es de solo lectura";
      case ENOSPC:
        return "no queda espacio en el disco";
      case EDQUOT:
        return "se ha superado la cuota del disco";
      case EFBIG:
        return "el archivo supera el tamaño que admite el disco";
      case ENAMETOOLONG:
        return "el nombre es demasiado largo";
      default:
        break;
    }
  }
  return error.message();
}

}  // namespace core
