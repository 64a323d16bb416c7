// Out-of-line anchor for the error classes, and the system's reasons in the user's words.
#include "core/errors.hpp"

#include <cerrno>
#include <filesystem>
#include <new>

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
      case EEXIST:
        return "ya existe";
      case ENOTEMPTY:
        return "la carpeta no está vacía";
      case EBUSY:
      case ETXTBSY:
        return "está en uso";
      case EIO:
        return "el disco ha fallado al leer o escribir";
      case EMFILE:
      case ENFILE:
        return "hay demasiados archivos abiertos";
      case ELOOP:
        return "la ruta da demasiadas vueltas por enlaces";
      case EXDEV:
        return "está en otro disco";
      default:
        // The number lets a technician look the cause up; the system's text is in English.
        return "error " + std::to_string(error.value()) + " del sistema";
    }
  }
  return error.message();
}

std::string textoDelError(std::exception_ptr error) {
  if (!error) return {};
  try {
    std::rethrow_exception(error);
  } catch (const std::filesystem::filesystem_error& archivos) {
    std::string texto;
    for (const std::filesystem::path* ruta : {&archivos.path1(), &archivos.path2()})
      if (!ruta->empty()) texto += (texto.empty() ? "«" : " y «") + escapeInvalidUtf8(ruta->string()) + "»";
    return (texto.empty() ? "No se puede usar un archivo" : "No se puede usar " + texto) + ": " +
           motivoSistema(archivos.code());
  } catch (const std::bad_alloc&) {
    return "No queda memoria para seguir";
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Error desconocido";
  }
}

}  // namespace core
