# Key-icon rows: one per input action that shows a glyph. Icons are image asset names; art may be absent.
ACTIONS = [
    ('決定', 'Submit', 'F', 'A', 'A', 'Cross'), ('キャンセル', 'Cancel', 'Esc', 'B', 'B', 'Circle'),
    ('カーソル移動', 'Navigate', 'WASD', 'DPad', 'DPad', 'DPad'),
    ('右回転', 'RightRotate', 'E', 'R', 'RB', 'R1'), ('左回転', 'LeftRotate', 'Q', 'L', 'LB', 'L1'),
    ('ズーム', 'CameraZoom', 'MouseWheel', 'RStick', 'RStick', 'RStick'),
    ('ズームイン', 'CameraZoomIn', 'MouseWheelUp', 'ZR', 'RT', 'R2'),
    ('ズームアウト', 'CameraZoomOut', 'MouseWheelDown', 'ZL', 'LT', 'L2'),
    ('カメラ移動', 'CameraMoveRightStick', 'MouseRight', 'RStick', 'RStick', 'RStick'),
    ('カーソル移動', 'MoveTileCursorForTilemap', 'WASD', 'DPad', 'DPad', 'DPad'),
    ('カーソル移動', 'MoveTileCursorForCamera', 'Mouse', 'LStick', 'LStick', 'LStick'),
    ('配置決定', 'Build', 'F', 'A', 'A', 'Cross'),
    ('Lボタン', 'LeftShoulder', 'Q', 'L', 'LB', 'L1'), ('Rボタン', 'RightShoulder', 'E', 'R', 'RB', 'R1'),
    ('オートモード', 'RuviAutoMode', 'R', 'Y', 'Y', 'Triangle'),
    ('便利機能', 'Convenience', 'C', 'X', 'X', 'Square'), ('便利機能2', 'SubConvenience', 'V', 'Minus', 'View', 'Touchpad'),
    ('機材アップグレード', 'EquipmentUpgrade', 'U', 'X', 'X', 'Square'),
    ('機材アクション', 'EquipmentAction', 'Space', 'Y', 'Y', 'Triangle'),
    ('カメラ切替', 'CameraSwitcher', 'Tab', 'RStickPress', 'RStickPress', 'R3'),
    ('時間停止', 'StopTime', 'P', 'LStickPress', 'LStickPress', 'L3'),
    ('移設モード', 'BuildingMoveMode', 'M', 'X', 'X', 'Square'),
    ('撤去モード', 'BuildingDeleteMode', 'Delete', 'Y', 'Y', 'Triangle'),
    ('メニュー有効化', 'MenuActive', 'Alt', 'Minus', 'View', 'Touchpad'),
    ('システムメニュー', 'OpenSystemMenu', 'Esc', 'Plus', 'Menu', 'Options'),
]

def key_icon_rows():
    return [{'Name': n, 'ActionType': a, 'PCIcon': 'Glyph_Keyboard_' + pc, 'SwitchIcon': 'Glyph_Switch_' + sw,
             'XBoxIcon': 'Glyph_Xbox_' + xb, 'PSIcon': 'Glyph_PS_' + ps} for n, a, pc, sw, xb, ps in ACTIONS]
