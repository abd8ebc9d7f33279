#!/usr/bin/env python3
# Key-icon rows: one per input action that shows a glyph. Icons are image asset names; art may be absent.
#
# Each row names the control that the action's default bindings (src/GameInputs/GameInputsDocument.cpp)
# use on the keyboard-and-mouse scheme and on the pads, and every icon follows from that control, so
# the table cannot show a key the action does not answer to. None: the scheme does not bind the action,
# and that kind shows no icon.
#
# gen_content.py writes the table with the other data assets; running this file rewrites the table and
# the glyph-address list beside the glyphs (python3 tools/datagen/texts_keyicons.py).
import json, os

# Keyboard-and-mouse controls by their path below <Keyboard> or <Mouse>; 'wasd' is the 2DVector
# composite of W/A/S/D (and the arrow keys).
KEYBOARD = {
    'f': 'F', 'e': 'E', 'q': 'Q', 'g': 'G', 't': 'T', 'c': 'C', 'x': 'X', 'r': 'R',
    'escape': 'Esc', 'shift': 'Shift', 'wasd': 'WASD', 'scroll': 'MouseWheel',
}

# Pad controls by their positional names; the icon is the label each maker prints on that control
# (a Nintendo pad has A in the east and B in the south).
PADS = {
    'Switch': {
        'buttonSouth': 'B', 'buttonEast': 'A', 'buttonWest': 'Y', 'buttonNorth': 'X',
        'leftShoulder': 'L', 'rightShoulder': 'R', 'leftTrigger': 'ZL', 'rightTrigger': 'ZR',
        'start': 'Plus', 'select': 'Minus', 'leftStick': 'LStick', 'rightStick': 'RStick',
        'leftStickPress': 'LStickPress', 'rightStickPress': 'RStickPress', 'dpad': 'DPad',
    },
    'Xbox': {
        'buttonSouth': 'A', 'buttonEast': 'B', 'buttonWest': 'X', 'buttonNorth': 'Y',
        'leftShoulder': 'LB', 'rightShoulder': 'RB', 'leftTrigger': 'LT', 'rightTrigger': 'RT',
        'start': 'Menu', 'select': 'View', 'leftStick': 'LStick', 'rightStick': 'RStick',
        'leftStickPress': 'LStickPress', 'rightStickPress': 'RStickPress', 'dpad': 'DPad',
    },
    'PS': {
        'buttonSouth': 'Cross', 'buttonEast': 'Circle', 'buttonWest': 'Square', 'buttonNorth': 'Triangle',
        'leftShoulder': 'L1', 'rightShoulder': 'R1', 'leftTrigger': 'L2', 'rightTrigger': 'R2',
        'start': 'Options', 'select': 'Share', 'leftStick': 'LStick', 'rightStick': 'RStick',
        'leftStickPress': 'L3', 'rightStickPress': 'R3', 'dpad': 'DPad',
    },
}

# Every key the key configuration lets a player bind (the keyboard's keys, Escape excepted, which
# cancels the prompt) and the name and cap of its icon: the game names a key's icon
# "Glyph_Keyboard_" + the key's control name with its first letter raised ("space" -> "Space",
# "digit1" -> "Digit1"), a single letter raised whole, any Shift "Shift". (cap label, small mark)
_KEYS = ['space', 'enter', 'tab', 'backquote', 'quote', 'semicolon', 'comma', 'period', 'slash', 'backslash',
         'leftBracket', 'rightBracket', 'minus', 'equals'] + [chr(c) for c in range(ord('a'), ord('z') + 1)] + \
        ['digit%d' % d for d in range(10)] + \
        ['leftShift', 'rightShift', 'leftAlt', 'rightAlt', 'leftCtrl', 'rightCtrl', 'leftMeta', 'rightMeta',
         'contextMenu', 'escape', 'leftArrow', 'rightArrow', 'upArrow', 'downArrow', 'backspace', 'pageDown',
         'pageUp', 'home', 'end', 'insert', 'delete', 'capsLock', 'numLock', 'printScreen', 'scrollLock', 'pause',
         'numpadEnter', 'numpadDivide', 'numpadMultiply', 'numpadPlus', 'numpadMinus', 'numpadPeriod',
         'numpadEquals'] + ['numpad%d' % d for d in range(10)] + ['f%d' % d for d in range(1, 13)] + \
        ['shift', 'alt', 'ctrl', 'meta']
_CAPS = {
    'space': 'Space', 'enter': 'Enter', 'tab': 'Tab', 'backquote': '`', 'quote': "'", 'semicolon': ';', 'comma': ',',
    'period': '.', 'slash': '/', 'backslash': '\\', 'leftBracket': '[', 'rightBracket': ']', 'minus': '-',
    'equals': '=', 'contextMenu': 'Menu', 'escape': 'Esc', 'leftArrow': '←', 'rightArrow': '→', 'upArrow': '↑',
    'downArrow': '↓', 'backspace': 'Bksp', 'pageDown': 'PgDn', 'pageUp': 'PgUp', 'home': 'Home', 'end': 'End',
    'insert': 'Ins', 'delete': 'Del', 'capsLock': 'Caps', 'numLock': 'NumLk', 'printScreen': 'PrtSc',
    'scrollLock': 'ScrLk', 'pause': 'Pause', 'alt': 'Alt', 'ctrl': 'Ctrl', 'meta': 'Meta',
}


def keyboard_glyph_name(key):
    if key == 'escape':
        return 'Glyph_Keyboard_Esc'
    if key in ('shift', 'leftShift', 'rightShift'):
        return 'Glyph_Keyboard_Shift'
    if len(key) == 1:
        return 'Glyph_Keyboard_' + key.upper()
    return 'Glyph_Keyboard_' + key[0].upper() + key[1:]


def keyboard_cap(key):
    """(label, small mark above it) drawn on the key's cap."""
    if len(key) == 1:
        return key.upper(), ''
    if key.startswith('digit'):
        return key[5:], ''
    if key.startswith('numpad'):
        rest = key[6:]
        ops = {'Enter': 'Enter', 'Divide': '/', 'Multiply': '*', 'Plus': '+', 'Minus': '-', 'Period': '.', 'Equals': '='}
        return ops.get(rest, rest), 'Num'
    if key[0] == 'f' and key[1:].isdigit():
        return key.upper(), ''
    for side, mark in (('left', 'L'), ('right', 'R')):
        if key.startswith(side) and key[len(side):].lower() in ('alt', 'ctrl', 'meta'):
            return _CAPS[key[len(side):].lower()], mark
    if key in ('shift', 'leftShift', 'rightShift'):
        return 'Shift', ''
    return _CAPS[key], ''


# Every bindable key's icon name with its cap; a name shared by several keys (Shift) once.
def keyboard_glyphs():
    out = {}
    for key in _KEYS:
        out.setdefault(keyboard_glyph_name(key), keyboard_cap(key))
    return out


# A pad's left stick pressed has an icon as the right one has.
PAD_EXTRA_GLYPHS = ['Glyph_Switch_LStickPress', 'Glyph_Xbox_LStickPress', 'Glyph_PS_L3']
# And each arm of the d-pad, which a player can bind as a button of its own.
PAD_EXTRA_GLYPHS += ['Glyph_%s_DPad%s' % (kind, arm) for kind in ('Switch', 'Xbox', 'PS')
                     for arm in ('Up', 'Down', 'Left', 'Right')]

# Confirm and cancel sit on different face buttons per pad family.
CONFIRM = {'Switch': 'buttonEast', 'Xbox': 'buttonSouth', 'PS': 'buttonSouth'}
BACK = {'Switch': 'buttonSouth', 'Xbox': 'buttonEast', 'PS': 'buttonEast'}

# (label, action, keyboard-and-mouse control, pad control: one for every pad or one per pad kind)
ACTIONS = [
    ('決定', 'Submit', 'f', CONFIRM),
    ('キャンセル', 'Cancel', 'escape', BACK),
    ('カーソル移動', 'Navigate', 'wasd', 'dpad'),
    ('右回転', 'RightRotate', 'e', 'rightShoulder'),
    ('左回転', 'LeftRotate', 'q', 'leftShoulder'),
    ('ズーム', 'CameraZoom', 'scroll', None),
    ('ズームイン', 'CameraZoomIn', None, 'rightTrigger'),
    ('ズームアウト', 'CameraZoomOut', None, 'leftTrigger'),
    ('カメラ移動', 'CameraMoveRightStick', None, 'rightStick'),
    ('カーソル移動', 'MoveTileCursorForTilemap', 'wasd', 'dpad'),
    ('カーソル移動', 'MoveTileCursorForCamera', None, 'leftStick'),
    ('配置決定', 'Build', 'f', CONFIRM),
    ('Lボタン', 'LeftShoulder', None, 'leftShoulder'),
    ('Rボタン', 'RightShoulder', None, 'rightShoulder'),
    ('オートモード', 'RuviAutoMode', 'g', 'rightShoulder'),
    ('便利機能', 'Convenience', 'e', 'buttonNorth'),
    ('便利機能2', 'SubConvenience', 't', 'buttonWest'),
    ('機材アップグレード', 'EquipmentUpgrade', 't', 'buttonWest'),
    ('機材アクション', 'EquipmentAction', 'e', 'buttonNorth'),
    ('カメラ切替', 'CameraSwitcher', 'c', 'select'),
    ('時間停止', 'StopTime', 'x', 'rightStickPress'),
    ('移設モード', 'BuildingMoveMode', 'r', 'buttonNorth'),
    ('撤去モード', 'BuildingDeleteMode', 't', 'buttonWest'),
    ('メニュー有効化', 'MenuActive', 'shift', 'leftShoulder'),
    ('システムメニュー', 'OpenSystemMenu', 'escape', 'start'),
]

# The icon fields, in the row's order.
KINDS = ['PCIcon', 'SwitchIcon', 'XBoxIcon', 'PSIcon']
GLYPH_FOLDER = 'Assets/Project/UIParts/InputGlyph/Glyphs/'


def _pad_icon(kind, control):
    if control is None:
        return ''
    if isinstance(control, dict):
        control = control[kind]
    return 'Glyph_' + kind + '_' + PADS[kind][control]


def key_icon_rows():
    rows = []
    for label, action, keyboard, pad in ACTIONS:
        rows.append({'Name': label, 'ActionType': action,
                     'PCIcon': '' if keyboard is None else 'Glyph_Keyboard_' + KEYBOARD[keyboard],
                     'SwitchIcon': _pad_icon('Switch', pad), 'XBoxIcon': _pad_icon('Xbox', pad),
                     'PSIcon': _pad_icon('PS', pad)})
    return rows


def glyph_addresses(rows, has_art=lambda name: False):
    lines = [
        '# Input glyphs named by the key-icon table (Repository/Config/KeyIconDataListSO.json) that have no',
        '# art yet; written by tools/datagen/texts_keyicons.py (and refreshed by tools/art/generate.py).',
        '# Each loads as a placeholder image that the renderer draws with its name. A glyph whose PNG',
        '# is at Glyphs/<name>.png below this folder is addressed by that file and left out here.',
    ]
    titles = {'PCIcon': 'Keyboard and mouse', 'SwitchIcon': 'Switch', 'XBoxIcon': 'Xbox', 'PSIcon': 'PlayStation'}
    for field in KINDS:
        names = sorted({r[field] for r in rows if r[field] and not has_art(r[field])})
        if names:
            lines += ['', '# ' + titles[field]]
            lines += [GLYPH_FOLDER + name + '.png' for name in names]
    return '\n'.join(lines) + '\n'


def glyph_art_in(assets_project):
    folder = os.path.join(assets_project, 'UIParts', 'InputGlyph', 'Glyphs')
    return lambda name: os.path.isfile(os.path.join(folder, name + '.png'))


def main():
    assets = os.path.join(os.path.dirname(__file__), '..', '..', 'assets', 'Project')
    rows = key_icon_rows()
    with open(os.path.join(assets, 'Repository', 'Config', 'KeyIconDataListSO.json'), 'w', encoding='utf-8') as f:
        json.dump({'Data': rows}, f, ensure_ascii=False, indent=1)  # as gen_content.py writes it
        f.write('\n')
    with open(os.path.join(assets, 'UIParts', 'InputGlyph', 'glyphs.addresses'), 'w', encoding='utf-8') as f:
        f.write(glyph_addresses(rows, glyph_art_in(assets)))


if __name__ == '__main__':
    main()
