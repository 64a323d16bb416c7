// A project's data outside the rating: energy prices, certifier, general data, client, report data
// and named pieces of extra information.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/xml.hpp"
#include "model/proyecto/models.hpp"

namespace model {

class Proyecto;

// What PreciosEnergia::completarPreciosEnergia puts in place of a missing value: prices in €/kWh;
// the yearly price increase and the interest rate as percentages. A default given as none leaves
// its value unset.
struct PreciosEnergiaPorDefecto {
  std::optional<double> precioGasNaturalPorDefecto = 0.08;
  std::optional<double> precioGasoleoPorDefecto = 0.09;
  std::optional<double> precioElectricidadPorDefecto = 0.18;
  std::optional<double> precioGLPPorDefecto = 0.08;
  std::optional<double> precioCarbonPorDefecto = 0.15;
  std::optional<double> precioBiocarburantePorDefecto = 0.09;
  std::optional<double> precioBiomasaNoDensificadaPorDefecto = 0.05;
  std::optional<double> precioBiomasaDensificadaPorDefecto = 0.05;
  std::optional<double> incrementoPrecioEnergiaPorDefecto = 5.0;
  std::optional<double> tipoInteresPorDefecto = 1.5;
};

// The energy prices of a project for the economic analysis. The eight prices are in €/kWh;
// `incrementoPrecioEnergia` and `tipoInteres` hold percentages (5.0 is 5 %) whatever their labels
// say, since the economic indicators divide them by 100.
class PreciosEnergia : public orm::Record<PreciosEnergia, RegistroModelo> {
  ORM_SCHEMA(PreciosEnergia)

 public:
  core::Mensaje nombreParaElUsuario() const override {
    return core::Mensaje(core::traducible("los precios de la energía"));
  }
  using H = orm::Of<PreciosEnergia>;
  static constexpr H::Real precioGasNatural{"precioGasNatural"};
  static constexpr H::Real precioGasoleo{"precioGasoleo"};
  static constexpr H::Real precioElectricidad{"precioElectricidad"};
  static constexpr H::Real precioGLP{"precioGLP"};
  static constexpr H::Real precioCarbon{"precioCarbon"};
  static constexpr H::Real precioBiocarburante{"precioBiocarburante"};
  static constexpr H::Real precioBiomasaNoDensificada{"precioBiomasaNoDensificada"};
  static constexpr H::Real precioBiomasaDensificada{"precioBiomasaDensificada"};
  static constexpr H::Real incrementoPrecioEnergia{"incrementoPrecioEnergia"};
  static constexpr H::Real tipoInteres{"tipoInteres"};
  // The computed attribute, for the generic machinery (diccPreciosCombustibles() computes it):
  // fuel key to price, a dictionary.
  struct Calculado {
    static constexpr H::Computed<core::Value> diccPreciosCombustibles{"diccPreciosCombustibles"};
  };

  using Record::Record;
  static void schema(orm::ClassBuilder& b);
  // The shared members the family has (see RegistroModelo).
  Proyecto* proyectoRegistro() const override { return proyectoPropio(); }
  core::Value datosTarvoRegistro() const override { return datosTarvoPropios(); }

  // Gives every value that is null the matching default; values already set stay.
  void completarPreciosEnergia(const PreciosEnergiaPorDefecto& porDefecto = {});
  // Fuel key ("Gas Natural", "Gasóleo-C", ...) to the current price, null where unset.
  Value diccPreciosCombustibles() const;
  // Whether all ten values are set (0.0 counts as set).
  bool estanTodosPreciosEnergia() const;
  // The labels of the values that are unset, in declaration order: all ten, the yearly increase
  // and the interest rate included.
  std::vector<std::string> listadoCombustiblesFaltaPrecio() const;

  // The ten values from the entry the record keeps, in their order; a number typed with a decimal
  // comma reads as one, and a position that is missing or holds no number leaves its value unset.
  // An entry that is no list is a FileError and leaves the record as it was.
  void importarDeTarvo();
  // A new entry of ten texts: each value as the host writes a number ("0.08", "5.0"), "" when
  // unset.
  Value exportarAAplicacionTarvo() const;
};

// The certifying technician of a project.
class DatosCertificador : public orm::Record<DatosCertificador, RegistroModelo> {
  ORM_SCHEMA(DatosCertificador)

 public:
  core::Mensaje nombreParaElUsuario() const override {
    return core::Mensaje(core::traducible("los datos del certificador"));
  }
  using H = orm::Of<DatosCertificador>;
  static constexpr H::Text nif{"nif"};
  static constexpr H::Text empresa{"empresa"};
  static constexpr H::Text cif{"cif"};
  static constexpr H::Text direccion{"direccion"};
  static constexpr H::TextChoice provincia{"provincia"};
  static constexpr H::Text localidad{"localidad"};
  static constexpr H::Text codigoPostal{"codigoPostal"};
  static constexpr H::Text telefono{"telefono"};
  static constexpr H::Text email{"email"};
  static constexpr H::Text titulacion{"titulacion"};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);
  // The shared members the family has (see RegistroModelo).
  std::optional<std::string> nombreRegistro() const override { return nombrePropio(); }
  Proyecto* proyectoRegistro() const override { return proyectoPropio(); }
  core::Value datosTarvoRegistro() const override { return datosTarvoPropios(); }

  // Fills the technician's fields from positions 10 to 13 and 19 to 25 of the administrative row
  // the record keeps, host texts as text, all-or-nothing: a short row is a FileError naming the
  // position and leaves the record as it was.
  void importarDeTarvo();
  // Writes the technician's fields into their positions of the administrative row `datos` (texts
  // as host texts; the province as "" when the record's own check finds fault with it; a postcode
  // held as a number as its five digits) and returns that same row. A text the host's code page
  // cannot hold is a UserDataError naming the field.
  Value exportarAAplicacionTarvo(Value datos) const;

  // The technician's fields under the keys of a project description ("nombreYApellidosTecnico",
  // "nifTecnico", ...), texts as UTF-8 byte texts.
  Value getDiccParaJson() const;

  // Appends `CreatedBy`, `ProgramInfo` and `PersonInfo` (the technician as the person
  // "Person<id>") to the gbXML `DocumentHistory`. `fecha` is the document's creation date; by
  // default the current time in Europe/Madrid, taken for each document.
  void exportarAGbXML(core::xml::Element& documentHistory) const;
  void exportarAGbXML(core::xml::Element& documentHistory, const std::string& fecha) const;
  // Appends the Quenta `PersonInfo` (id the record's id) with the company's and technician's tax
  // codes and the qualification.
  void exportarAXML(core::xml::Element& elementoPadre) const;
  // The technician from the first gbXML `PersonInfo` ("-" for a datum it lacks, the empty text for
  // the province) and the tax codes and qualification from the first Quenta `Cif`, `Nif` and
  // `QualifyingDegree` (each kept when absent). A document without a person, or whose first
  // person has no `FirstName`, is a FileError and leaves the record as it was.
  void importarDesdeQuentaATarvo(const core::xml::Element& raizGBXML, const core::xml::Element& raizXML);
};

// The general data of a project's building. The blower-door values must be numbers once the test
// is ticked; the picture and the site plan are compulsory when the validation is given `imagen` or
// `plano` = "required".
class DatosGenerales : public orm::Record<DatosGenerales, RegistroModelo> {
  ORM_SCHEMA(DatosGenerales)

 public:
  core::Mensaje nombreParaElUsuario() const override { return core::Mensaje(core::traducible("los datos generales")); }
  using H = orm::Of<DatosGenerales>;
  static constexpr H::TextChoice normativaVigente{"normativaVigente"};
  static constexpr H::TextChoice masaParticiones{"masaParticiones"};
  static constexpr H::Bool blowerDoorTestCheck{"blowerDoorTestCheck"};
  static constexpr H::Real blowerDoorTestQ50{"blowerDoorTestQ50"};
  static constexpr H::Real blowerDoorTestN{"blowerDoorTestN"};
  static constexpr H::Text imagen{"imagen"};
  static constexpr H::Text plano{"plano"};
  static constexpr H::Text anyoConstruccion{"anyoConstruccion"};
  static constexpr H::Bool extrapeninsular{"extrapeninsular"};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);
  // The shared members the family has (see RegistroModelo).
  Proyecto* proyectoRegistro() const override { return proyectoPropio(); }
  core::Value datosTarvoRegistro() const override { return datosTarvoPropios(); }

  // Fills the record from positions 0, 10, 11, 13, 17, 18 and 19 of the general-data row it keeps,
  // all-or-nothing: host texts as text; the blower-door values only when the test is ticked
  // (unset otherwise), typed numbers with a decimal point or comma, an empty one unset; another
  // text is a UserDataError naming the value, a short row a FileError naming the position.
  void importarDeTarvo();
  // A new host general-data row of 21 positions from the record and its project (the project's
  // data at 1 to 9, 12, 15, 16 and 20). Where the project is follows the host's town rule: a
  // province its check refuses leaves 2 to 5 and 15 empty and gives the town at 12; a town of the
  // host's list gives the municipality's zones, which the project takes over; no town gives the
  // project's zones and the zone's representative town at 15; any other town the same with "Otro"
  // at 3 and its name at 12. Quantities with two decimals ("85.00"), the storeys in their plain
  // form, texts as host texts, unset values "".
  Value exportarAAplicacionTarvo() const;

  // Appends the building's nineteen Quenta elements (cadastral reference to blower-door test), and
  // beside the HE1 and HE4 zones the project's NBE zone in an element of the add-on's own
  // (kElementoZonaNBE), when the project holds one (the blank the host writes included).
  // Each picture is saved as "fotoPlanoTarvo.<format>" or "fotoEdificioTarvo.<format>" in the
  // folder "source" beside the project's host file, and its element names that file. A picture
  // needs the project's file path (UserDataError without it) and at most kMaxBytesImagen bytes
  // once decoded; one that is no picture is a UserDataError naming it.
  void exportarAXML(core::xml::Element& elementoPadre) const;
  // The same, each picture saved in `carpetaImagenes` instead (made when missing), where the
  // writer of a document pair puts them beside the documents.
  void exportarAXML(core::xml::Element& elementoPadre, const std::filesystem::path& carpetaImagenes) const;
  // Legislation, partition mass and year of construction from the first Quenta elements of theirs
  // ("-", "" and "-" when absent); the site plan and the building picture from the files the
  // document names, read as Base64. A picture is read only when its element names a file, the
  // project's `rutaSource` folder exists, and the name is a bare file name (no folder part, not
  // "." or "..") of a regular file in that folder; a name with a folder part, or one that names no
  // such file, is a FileError. An element without text leaves its picture as it was.
  void importarDesdeQuentaATarvo(const core::xml::Element& raizGBXML, const core::xml::Element& raizXML);

  // The largest picture a document export accepts, in bytes.
  static constexpr std::size_t kMaxBytesImagen = std::size_t{32} << 20;
};

// The client of a project.
class DatosCliente : public orm::Record<DatosCliente, RegistroModelo> {
  ORM_SCHEMA(DatosCliente)

 public:
  core::Mensaje nombreParaElUsuario() const override {
    return core::Mensaje(core::traducible("los datos del cliente"));
  }
  using H = orm::Of<DatosCliente>;
  static constexpr H::TextChoice provincia{"provincia"};
  static constexpr H::Text direccion{"direccion"};
  static constexpr H::Text telefono{"telefono"};
  static constexpr H::Text email{"email"};
  static constexpr H::Text localidad{"localidad"};
  static constexpr H::Text codigoPostal{"codigoPostal"};
  // The client's contact person, as the host's row gives it; no check applies to it.
  static constexpr H::Any contacto{"contacto"};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);
  // The shared members the family has (see RegistroModelo).
  std::optional<std::string> nombreRegistro() const override { return nombrePropio(); }
  Proyecto* proyectoRegistro() const override { return proyectoPropio(); }
  core::Value datosTarvoRegistro() const override { return datosTarvoPropios(); }

  // Fills the client's fields from positions 5 to 9 and 16 to 18 of the administrative row the
  // record keeps, as DatosCertificador::importarDeTarvo does.
  void importarDeTarvo();
  // Writes the client's fields into positions 5 to 9 and 16 to 18 of `datos`, as
  // DatosCertificador::exportarAAplicacionTarvo does, and returns that same row.
  Value exportarAAplicacionTarvo(Value datos) const;

  // Appends the Quenta extension element `Tarvo` (order "0") with the client's `CustomerData`
  // and then what every envelope element, opening, thermal bridge, shading pattern, layer material
  // and installation of the project writes, in that order.
  void exportarAXML(core::xml::Element& elementoPadre) const;
  // Appends `CustomerData` with the client's seven elements to the extension element `tarvo`.
  void exportarCustomerData(core::xml::Element& tarvo) const;
  // The client from the first Quenta `CustomerData`: each datum its element's text, "-" when the
  // element is absent or empty (the province "" when absent, unset when empty). Without
  // `CustomerData` nothing changes.
  void importarDesdeQuentaATarvo(const core::xml::Element& raizGBXML, const core::xml::Element& raizXML);
};

// The report data of a project.
class DatosInforme : public orm::Record<DatosInforme, RegistroModelo> {
  ORM_SCHEMA(DatosInforme)

 public:
  core::Mensaje nombreParaElUsuario() const override {
    return core::Mensaje(core::traducible("los datos del informe"));
  }
  using H = orm::Of<DatosInforme>;
  static constexpr H::Date fechaInforme{"fechaInforme"};
  static constexpr H::Date fechaVisita{"fechaVisita"};
  static constexpr H::Text conjunto1SeleccionadoNombre{"conjunto1SeleccionadoNombre"};
  static constexpr H::Text conjunto2SeleccionadoNombre{"conjunto2SeleccionadoNombre"};
  static constexpr H::Text conjunto3SeleccionadoNombre{"conjunto3SeleccionadoNombre"};
  static constexpr H::Text comentarios{"comentarios"};
  static constexpr H::Text documentacion{"documentacion"};

  using Record::Record;
  static void schema(orm::ClassBuilder& b);
  // The shared members the family has (see RegistroModelo).
  Proyecto* proyectoRegistro() const override { return proyectoPropio(); }
  core::Value datosTarvoRegistro() const override { return datosTarvoPropios(); }

  // Fills the record from the report configuration it keeps: the three set names, comments and
  // documentation (host texts as text), and each date from its three parts (day, month, year),
  // unset when they make no calendar date or the configuration lacks it. An empty configuration
  // unsets all seven values. All-or-nothing: a configuration without one of its first five
  // positions is a FileError naming it.
  void importarDeTarvo();
  // A new seven-entry report configuration: the five texts as host texts, then each date as its
  // three parts ("16", "12", "2026"), three empty texts when unset.
  Value exportarAAplicacionTarvo() const;
};

// The Quenta element of the add-on's own that carries a piece of extra information: `Name` and
// `Information`, both texts.
inline constexpr std::string_view kElementoInformacionExtra = "ExtraInformation";

// The Quenta element of the add-on's own that carries the project's NBE climate zone, its text.
inline constexpr std::string_view kElementoZonaNBE = "NBEClimaticZone";

// A named piece of extra information of a project. `nombre` and `informacion` are plain attributes,
// not fields: they take no part in validation. Construction takes only those two values,
// `nombre` (required) and `informacion` (the empty text when not given); any other name, or no
// name, is a core::TypeError raised before the record is numbered.
class InformacionExtra : public orm::Record<InformacionExtra, RegistroModelo> {
  ORM_SCHEMA(InformacionExtra)

 public:
  core::Mensaje nombreParaElUsuario() const override {
    return core::Mensaje(core::traducible("la información adicional"));
  }
  using H = orm::Of<InformacionExtra>;
  static constexpr H::Any informacion{"informacion"};

  explicit InformacionExtra(Init init);
  static void schema(orm::ClassBuilder& b);
  // The shared members the family has (see RegistroModelo).
  std::optional<std::string> nombreRegistro() const override { return nombrePropio(); }
  Proyecto* proyectoRegistro() const override { return proyectoPropio(); }

 private:
  InformacionExtra(const orm::ClassInfo* cls, std::pair<Value, Value> args);
};

}  // namespace model
