// Schemas of the project's data records, the completion of energy prices and the fuel price table.
#include "model/datos.hpp"

#include <array>

#include "model/declarations.hpp"
#include "model/proyecto.hpp"

namespace model {
namespace {

using namespace orm;

// Each value of PreciosEnergia with its fuel key (null for the two economic rates) and its default.
struct ValorPrecio {
  const char* field;
  const char* combustible;
  double PreciosEnergiaPorDefecto::*porDefecto;
};
constexpr std::array<ValorPrecio, 10> kValoresPrecios{{
    {"precioGasNatural", "Gas Natural", &PreciosEnergiaPorDefecto::precioGasNaturalPorDefecto},
    {"precioGasoleo", "Gasóleo-C", &PreciosEnergiaPorDefecto::precioGasoleoPorDefecto},
    {"precioElectricidad", "Electricidad", &PreciosEnergiaPorDefecto::precioElectricidadPorDefecto},
    {"precioGLP", "GLP", &PreciosEnergiaPorDefecto::precioGLPPorDefecto},
    {"precioCarbon", "Carbón", &PreciosEnergiaPorDefecto::precioCarbonPorDefecto},
    {"precioBiocarburante", "Biocarburante", &PreciosEnergiaPorDefecto::precioBiocarburantePorDefecto},
    {"precioBiomasaNoDensificada", "Biomasa/Renovable",
     &PreciosEnergiaPorDefecto::precioBiomasaNoDensificadaPorDefecto},
    {"precioBiomasaDensificada", "BiomasaDens", &PreciosEnergiaPorDefecto::precioBiomasaDensificadaPorDefecto},
    {"incrementoPrecioEnergia", nullptr, &PreciosEnergiaPorDefecto::incrementoPrecioEnergiaPorDefecto},
    {"tipoInteres", nullptr, &PreciosEnergiaPorDefecto::tipoInteresPorDefecto},
}};

// The host's province names, taken once when the class is declared.
Value provincias() { return firstItems(instanciaClaseLocalizacionTarvo().getListadoProvincias()); }

// Postcodes are five characters; the limit is a whole number so that the length check applies.
constexpr int kLongitudCodigoPostal = 5;

}  // namespace

void PreciosEnergia::schema(ClassBuilder& b) {
  b.registry()
      .link(PreciosEnergiaCampos::proyecto,
            OneToOneField{.model = "Proyecto", .related_name = ProyectoCampos::preciosEnergia})
      .field(PreciosEnergiaCampos::precioGasNatural, FloatField{.verbose_name = "Precio Gas natural €/kWh"})
      .field(PreciosEnergiaCampos::precioGasoleo, FloatField{.verbose_name = "Precio Gasóleo €/kWh"})
      .field(PreciosEnergiaCampos::precioElectricidad, FloatField{.verbose_name = "Precio Electricidad €/kWh"})
      .field(PreciosEnergiaCampos::precioGLP, FloatField{.verbose_name = "Precio GLP €/kWh"})
      .field(PreciosEnergiaCampos::precioCarbon, FloatField{.verbose_name = "Precio Carbón €/kWh"})
      .field(PreciosEnergiaCampos::precioBiocarburante, FloatField{.verbose_name = "Precio Biocarburante €/kWh"})
      .field(PreciosEnergiaCampos::precioBiomasaNoDensificada,
             FloatField{.verbose_name = "Precio Biomasa no densificada €/kWh"})
      .field(PreciosEnergiaCampos::precioBiomasaDensificada,
             FloatField{.verbose_name = "Precio Biomasa densificada (pelets) €/kWh"})
      .field(PreciosEnergiaCampos::incrementoPrecioEnergia,
             FloatField{.verbose_name = "Incremento precio energía (tanto por uno)"})
      .field(PreciosEnergiaCampos::tipoInteres, FloatField{.verbose_name = "Tipo de interés (tanto por uno)"})
      .operations({"completarPreciosEnergia"})
      .computed({"diccPreciosCombustibles"});
}

void PreciosEnergia::completarPreciosEnergia(const PreciosEnergiaPorDefecto& porDefecto) {
  for (const ValorPrecio& v : kValoresPrecios)
    if (get(v.field).isNull()) set(v.field, porDefecto.*v.porDefecto);
}

Value PreciosEnergia::diccPreciosCombustibles() const {
  Value dicc = Value::makeDict();
  for (const ValorPrecio& v : kValoresPrecios)
    if (v.combustible) dicc.dict().set(v.combustible, get(v.field));
  return dicc;
}

std::optional<Value> PreciosEnergia::computed(std::string_view name) const {
  if (name == "diccPreciosCombustibles") return diccPreciosCombustibles();
  return Base::computed(name);
}

void DatosCertificador::schema(ClassBuilder& b) {
  b.registry()
      .setting(orm::setting::listaAtributosObligatorios, Value::makeList())
      .link(DatosCertificadorCampos::proyecto,
            OneToOneField{.model = "Proyecto", .related_name = ProyectoCampos::datosCertificador})
      .field(DatosCertificadorCampos::nombre,
             CharField{.verbose_name = "Nombre y apellidos", .required = true, .unico = false})
      .field(DatosCertificadorCampos::nif, CharField{.verbose_name = "NIF del técnico certificador", .required = true})
      .field(DatosCertificadorCampos::empresa, CharField{.verbose_name = "Razón social", .required = true})
      .field(DatosCertificadorCampos::cif, CharField{.verbose_name = "CIF de la empresa", .required = true})
      .field(DatosCertificadorCampos::direccion, CharField{.verbose_name = "Dirección", .required = true})
      .field(DatosCertificadorCampos::provincia,
             ChoiceField{.verbose_name = "Provincia", .choices = provincias(), .required = true})
      .field(DatosCertificadorCampos::localidad, CharField{.verbose_name = "Localidad", .required = true})
      .field(DatosCertificadorCampos::codigoPostal,
             CharField{.verbose_name = "Código Postal", .max_length = kLongitudCodigoPostal, .required = true})
      .field(DatosCertificadorCampos::telefono, CharField{.verbose_name = "Teléfono", .required = true})
      .field(DatosCertificadorCampos::email, CharField{.verbose_name = "Correo electrónico", .required = true})
      .field(DatosCertificadorCampos::titulacion,
             CharField{.verbose_name = "Titulación habilitante según normativa vigente", .required = true})
      .operations({"getDiccParaJson"});
}

Value DatosCertificador::getDiccParaJson() const {
  static const std::pair<const char*, const char*> kClaves[] = {
      {"nombreYApellidosTecnico", "nombre"}, {"nifTecnico", "nif"},
      {"razonSocialTecnico", "empresa"},     {"cifTecnico", "cif"},
      {"direccionTecnico", "direccion"},     {"provinciaTecnico", "provincia"},
      {"localidadTecnico", "localidad"},     {"codigoPostalTecnico", "codigoPostal"},
      {"telefonoTecnico", "telefono"},       {"emailTecnico", "email"},
      {"titulacionTecnico", "titulacion"}};
  Value dicc = Value::makeDict();
  for (const auto& [clave, campo] : kClaves) dicc.dict().set(clave, get(campo));
  return encoded_dict(dicc);
}

void DatosGenerales::schema(ClassBuilder& b) {
  // The field `normativaVigente` takes its choices from the host list of the same name.
  const tarvo::Listados& listados = tarvo::listadosWeb();
  b.registry()
      .link(DatosGeneralesCampos::proyecto,
            OneToOneField{.model = "Proyecto", .related_name = ProyectoCampos::datosGenerales})
      .field(DatosGeneralesCampos::normativaVigente,
             ChoiceField{.verbose_name = "Normativa vigente en el momento de construcción del edificio",
                         .choices = firstItems(listados.normativaVigente),
                         .required = true})
      .field(DatosGeneralesCampos::masaParticiones, ChoiceField{.verbose_name = "Masa de las particiones internas",
                                                                .choices = firstItems(listados.listadoMasas),
                                                                .required = true})
      .field(DatosGeneralesCampos::blowerDoorTestCheck,
             BooleanField{.val = false, .verbose_name = "Se ha ensayado la estanqueidad del edificio"})
      .field(DatosGeneralesCampos::blowerDoorTestQ50,
             FloatField{.val = 0.0, .verbose_name = "Ensayo Blower door test - q50 (l/s)", .min = 0.0})
      .field(DatosGeneralesCampos::blowerDoorTestN, FloatField{.val = 0.0, .verbose_name = "n", .min = 0.0})
      // The picture and the site plan are held as text.
      .field(DatosGeneralesCampos::imagen, CharField{.verbose_name = "Imagen del edificio"})
      .field(DatosGeneralesCampos::plano, CharField{.verbose_name = "Plano de situación del edificio"})
      .field(DatosGeneralesCampos::anyoConstruccion, CharField{.verbose_name = "Año de construcción", .required = true})
      .field(DatosGeneralesCampos::extrapeninsular,
             BooleanField{.val = false, .verbose_name = "¿Es un emplazamiento situado fuera de la península?"})
      .hooks({"blowerDoorTestQ50", "blowerDoorTestN", "imagen", "plano"});
}

std::optional<Messages> DatosGenerales::validador(std::string_view name, const Kwargs& kw) const {
  if (name == "blowerDoorTestQ50" || name == "blowerDoorTestN") {
    if (get("blowerDoorTestCheck").truthy() && !get(name).isReal()) return Messages{"El campo debe ser flotante"};
    return Messages{};
  }
  if (name == "imagen" || name == "plano") {
    const Value* obligatorio = findKwarg(kw, name);
    Value v = get(name);
    bool vacio = v.isNull() || (v.isText() && v.text().empty()) || (v.isBytes() && v.bytesData().empty());
    if (obligatorio && *obligatorio == Value("required") && vacio) return Messages{"El campo es obligatorio"};
    return Messages{};
  }
  return Base::validador(name, kw);
}

void DatosCliente::schema(ClassBuilder& b) {
  b.registry()
      .link(DatosClienteCampos::proyecto,
            OneToOneField{.model = "Proyecto", .related_name = ProyectoCampos::datosCliente})
      .field(DatosClienteCampos::provincia, ChoiceField{.verbose_name = "Provincia", .choices = provincias()})
      .field(DatosClienteCampos::nombre,
             CharField{.verbose_name = "Nombre y apellidos", .required = true, .unico = false})
      .field(DatosClienteCampos::direccion, CharField{.verbose_name = "Dirección", .required = true})
      .field(DatosClienteCampos::telefono, CharField{.verbose_name = "Teléfono", .required = true})
      .field(DatosClienteCampos::email, CharField{.verbose_name = "Email", .required = true})
      .field(DatosClienteCampos::localidad, CharField{.verbose_name = "Localidad", .required = true})
      .field(DatosClienteCampos::codigoPostal,
             CharField{.verbose_name = "Código postal", .max_length = kLongitudCodigoPostal, .required = true});
}

void DatosInforme::schema(ClassBuilder& b) {
  // The dates default to null: an empty text is not a date and would fail the date check although
  // neither date is required.
  b.registry()
      .link(DatosInformeCampos::proyecto,
            OneToOneField{.model = "Proyecto", .related_name = ProyectoCampos::datosInforme})
      .field(DatosInformeCampos::fechaInforme, DateField{.verbose_name = "Fecha de impresión del informe"})
      .field(DatosInformeCampos::fechaVisita, DateField{.verbose_name = "Fecha de de la visita"})
      .field(DatosInformeCampos::conjunto1SeleccionadoNombre,
             CharField{.val = "", .verbose_name = "Nombre del conjunto seleccionado 1"})
      .field(DatosInformeCampos::conjunto2SeleccionadoNombre,
             CharField{.val = "", .verbose_name = "Nombre del conjunto seleccionado 2"})
      .field(DatosInformeCampos::conjunto3SeleccionadoNombre,
             CharField{.val = "", .verbose_name = "Nombre del conjunto seleccionado 3"})
      .field(DatosInformeCampos::comentarios, CharField{.val = "", .verbose_name = "Comentarios"})
      .field(DatosInformeCampos::documentacion, CharField{.val = "", .verbose_name = "Documentación"});
}

std::pair<Value, Value> argumentosInformacionExtra(const Kwargs& kw) {
  const Value* nombre = nullptr;
  Value informacion = "";
  for (const auto& [name, v] : kw) {
    if (name == "nombre")
      nombre = &v;
    else if (name == "informacion")
      informacion = v;
    else
      throw core::TypeError("__init__() got an unexpected keyword argument '" + name + "'");
  }
  if (!nombre) throw core::TypeError("__init__() takes at least 2 arguments (1 given)");
  return {*nombre, std::move(informacion)};
}

void InformacionExtra::schema(ClassBuilder& b) {
  b.registry().link(InformacionExtraCampos::proyecto,
                    ForeignKey{.model = "Proyecto", .related_name = ProyectoCampos::informacionExtra});
  b.attribute(InformacionExtraCampos::nombre).attribute(InformacionExtraCampos::informacion);
}

void declareDatosProyecto(Module& m) {
  m.declare<PreciosEnergia>();
  m.declare<DatosCertificador>();
  m.declare<DatosGenerales>();
}

void declareDatosClienteInforme(Module& m) {
  m.declare<DatosCliente>();
  m.declare<DatosInforme>();
  m.declare<InformacionExtra>();
}

}  // namespace model
