# The configuration a temperature sensor keeps in its DS24B33: the layout the firmware reads at
# start-up. Open it in the window (View > Structure...) or decode an image with
#   ds24b33-cli decode --layout examples/sensor-config.ksy image.bin
meta:
  id: sensor_config
  title: Temperature sensor configuration
  endian: le
  encoding: CP1251
doc: |
  Page 0 holds what identifies the product, page 1 its calibration. The rest of the memory is
  free for the application.
enums:
  sensor_kind:
    1: probe
    2: room
    3: { id: duct, doc: Mounted in an air duct }
seq:
  - id: magic
    contents: [0x53, 0x43]
    doc: The two letters SC that mark a configured sensor.
  - id: version
    type: u1
    valid: { min: 1, max: 3 }
    doc: Layout version; the firmware reads versions 1 to 3.
  - id: kind
    type: u1
    enum: sensor_kind
    valid: { any-of: [sensor_kind::probe, sensor_kind::room, sensor_kind::duct] }
  - id: name
    type: strz
    size: 16
    doc: The name shown on the display.
  - id: interval_s
    type: u2
    valid: { min: 1, max: 3600 }
    doc: Seconds between two measurements.
instances:
  offset_c:
    pos: 0x20
    type: f4
    doc: Added to every reading, in degrees Celsius.
  gain:
    pos: 0x24
    type: f4
    doc: Multiplies every reading.
  thresholds:
    pos: 0x28
    type: s2
    repeat: expr
    repeat-expr: 4
    doc: Alarm thresholds in tenths of a degree.
  factory_key:
    pos: 0x30
    size: 4
    doc: Opaque bytes the factory test leaves for the service tool.
