#!/usr/bin/env python3
# Generates the game's master-data tables, data-asset JSON and string tables under assets/.
# Run by hand after editing (python3 tools/datagen/gen_content.py); the build never runs it,
# and the generated files are committed.
import csv, io, json, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from texts_names import BUILDING_NAMES, EQUIPMENT_DESCRIPTIONS
from texts_story import EPISODES
from texts_misc import *

ROOT = os.path.join(os.path.dirname(__file__), '..', '..', 'assets')
PARAMS = os.path.join(ROOT, 'Project', 'Repository', 'Params')
CONFIG = os.path.join(ROOT, 'Project', 'Repository', 'Config')
LOCALES = ['ja', 'en', 'ko', 'zh-CN', 'zh-TW']
TABLES = {}

def parse(block, extra=0):
    rows = []
    for line in block.strip('\n').split('\n'):
        f = line.split('|')
        assert len(f) == 6 + extra, line
        rows.append(f)
    return rows

def put(table, key, texts):
    t = TABLES.setdefault(table, {})
    assert key not in t, (table, key)
    t[key] = list(texts)

def write_csv(name, header, rows):
    os.makedirs(PARAMS, exist_ok=True)
    with open(os.path.join(PARAMS, name + '.csv'), 'w', encoding='utf-8', newline='') as f:
        for r in [header] + rows:
            cells = ['' if c is None else str(c) for c in r]
            for c in cells:
                assert ',' not in c and '"' not in c and '\n' not in c, (name, c)
            f.write(','.join(cells) + '\n')

def write_json(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        json.dump(obj, f, ensure_ascii=False, indent=1)
        f.write('\n')

# ---------------------------------------------------------------- enumerations
BUILDINGS = [r[0] for r in parse(BUILDING_NAMES)]
NAMES = {r[0]: r[1:] for r in parse(BUILDING_NAMES)}
EQUIPMENT = BUILDINGS[38:75] + ['Building_VTuberStyleDesk', 'Building_GamingLED',
                                'Building_Solvanes_MascotDoll', 'Building_SolvanesMonitor']
BOXES = ['Building_StackOfCardboardBoxes02', 'Building_StackOfCardboardBoxes03',
         'Building_StackOfCardboardBoxes04', 'Building_StackOfCardboardBoxes']
RESIDENTS = ['Resident_Emigrant', 'Resident_HardworkingResidents', 'Resident_YoungPeople',
    'Resident_FisheriesFunters', 'Resident_LivelyWaiter', 'Resident_Industrious', 'Resident_YoungLady',
    'Resident_TransporterChap', 'Resident_Engineer', 'Resident_FashionedGuard', 'Resident_Craftsman',
    'Resident_FortuneTeller', 'Resident_FashionableLady', 'Resident_WealthyMan', 'Resident_DourMusician',
    'Resident_WhimsicalYoungLady', 'Resident_DespectacledGirl', 'Resident_GrasslandPerson',
    'Resident_DesertParson', 'Resident_LargeLakePerson', 'Resident_MountainPerson',
    'Resident_IceAndSnowPerson', 'Resident_Ravurada', 'Resident_Ruvi'] + \
    ['Resident_Solvane_Guest%d' % i for i in range(1, 6)]
EPS = ['Ep%02d' % i for i in range(1, 26)]

# ---------------------------------------------------------------- footprints / tile sets
# Square footprints keep every orientation the same; w x h cells from the anchor at (0, 0).
TOWN_SIZE = {'Building_Path': 1, 'Building_House': 1, 'Building_BlackRoofHouse': 1, 'Building_Shack': 1,
    'Building_RedPansy': 1, 'Building_BluePansy': 1, 'Building_PurplePansy': 1, 'Building_WhiteTulip': 1,
    'Building_PurpleTulip': 1, 'Building_YellowTulip': 1, 'Building_LiveVenue': 3,
    'Building_LiveVenue_Ryv': 3, 'Building_DivaMuseum_None_Tower': 3, 'Building_DivaMuseum_Has_Tower': 3,
    'Building_LargeScaleWheatFarmWithTractor': 3, 'Building_CowGrazing': 3, 'Building_HerculesBase': 3}
EQUIP_SIZE = {'Building_SimpleDesk': (2, 1), 'Building_CyberDesk': (2, 1), 'Building_LuxuryDesk': (2, 1),
    'Building_VTuberStyleDesk': (2, 1), 'Building_SimpleFuton': (1, 2), 'Building_CyberBed': (1, 2),
    'Building_LuxuryBed': (2, 2), 'Building_GrandPiano': (2, 2), 'Building_LargeTV': (2, 1),
    'Building_Sofa': (2, 1), 'Building_BlueSofa': (2, 1), 'Building_WhiteSofa': (2, 1),
    'Building_IHKitchen': (2, 1), 'Building_FightingGameCabinet': (1, 1), 'Building_ActionGameCabinet': (1, 1)}
POSE = {'Building_SimpleFuton': 'Bed', 'Building_CyberBed': 'Bed', 'Building_LuxuryBed': 'Bed',
    'Building_SimpleDesk': 'Desk', 'Building_CyberDesk': 'Desk', 'Building_LuxuryDesk': 'Desk',
    'Building_VTuberStyleDesk': 'Desk', 'Building_ForPlanning': 'Desk', 'Building_Canvas': 'Desk',
    'Building_MasterpieceCanvas': 'Desk', 'Building_Bookshelf': 'Bookshelf',
    'Building_LuxuryMagazineRack': 'Bookshelf', 'Building_TV': 'TV', 'Building_LargeTV': 'TV',
    'Building_Telescope': 'TV', 'Building_Aquarium': 'TV', 'Building_Keyboard': 'Piano',
    'Building_GrandPiano': 'Piano', 'Building_Mirror': 'Piano', 'Building_FightingGameCabinet': 'ArcadeMachine',
    'Building_ActionGameCabinet': 'ArcadeMachine', 'Building_Roulette': 'ArcadeMachine'}
ANIM = {'Bed': 'Sleep', 'Desk': 'Working', 'Bookshelf': 'Reading', 'TV': 'Watching01',
        'Piano': 'PlayingThePiano', 'ArcadeMachine': 'Gaming01'}
ORIENTS = ['BR', 'BL', 'TL', 'TR']

def tkey_building(b):
    return 'Building_' + b[len('Building_'):]

def tkey_equip(b):
    return 'Equipment_' + b[len('Building_'):]

def footprint(w, h, orient):
    if orient in ('BL', 'TR'):
        w, h = h, w
    return [(x, y) for y in range(h) for x in range(w)]

def tile_set(key, name, w, h, layer=0, anim=None):
    ts = {'Name': name, 'Key': key}
    for o in ORIENTS:
        ts[o + 'TileInfoList'] = [{'Tile': '%s_%d_%d' % (key, x, y), 'Pos': [x, y, 0],
            'IsTransformMatrix': o in ('BL', 'TL'), 'Layer': layer} for x, y in footprint(w, h, o)]
    ts['SingleTileInfo'] = None
    for o in ORIENTS:
        pts = []
        if anim:
            pts.append({'Name': 'Use', 'PositionOffset': [0.0, -0.25, 0.0], 'AnimationKey': anim,
                        'AnimationDirection': o, 'SortingLayer': 1})
        ts[o + 'InteractionPoints'] = pts
    return ts

def single_tile_set(key, name):
    ts = tile_set(key, name, 1, 1)
    ts['SingleTileInfo'] = {'Tile': key, 'Pos': [0, 0, 0], 'IsTransformMatrix': False, 'Layer': 0}
    return ts

TILESETS = [{'Name': 'None', 'Key': 'None', **{o + 'TileInfoList': [] for o in ORIENTS},
             'SingleTileInfo': None, **{o + 'InteractionPoints': [] for o in ORIENTS}}]
BUILDING_TILESET = {}
for b in BUILDINGS[:38] + ['Building_Apartment']:
    if b == 'Building_LiveVenue_Ryv':
        continue
    s = TOWN_SIZE.get(b, 2)
    k = tkey_building(b)
    BUILDING_TILESET[b] = k
    TILESETS.append(tile_set(k, NAMES[b][1], s, s))
for k in ('Building_LiveVenue_Active', 'Building_LiveVenue_Disabled'):
    TILESETS.append(tile_set(k, 'Live Venue', 3, 3))
BUILDING_TILESET['Building_LiveVenue'] = 'Building_LiveVenue_Active'
BUILDING_TILESET['Building_LiveVenue_Ryv'] = 'Building_LiveVenue_Disabled'
for b in BOXES[:3]:
    k = tkey_building(b)
    BUILDING_TILESET[b] = k
    TILESETS.append(tile_set(k, NAMES[b][1], 2, 2))
EQUIP_TILESET = {}
for b in EQUIPMENT:
    w, h = EQUIP_SIZE.get(b, (1, 1))
    k = tkey_equip(b)
    EQUIP_TILESET[b] = k
    TILESETS.append(tile_set(k, NAMES[b][1], w, h, anim=ANIM.get(POSE.get(b))))
    if b in ('Building_SimpleDesk', 'Building_CyberDesk', 'Building_LuxuryDesk'):
        TILESETS.append(tile_set(k + '_x1', NAMES[b][1] + ' (desk)', 1, 1))
        TILESETS.append(tile_set(k + '_chair_X1', NAMES[b][1] + ' (chair)', 1, 1, layer=1))
TERRAIN_KEYS = ['Terrain_Grass', 'Terrain_Sand', 'Terrain_River', 'Terrain_DeepBlue', 'Terrain_LightBlue',
                'Terrain_SimpleBlue', 'Terrain_SimpleGray', 'Terrain_SimpleWhite']
OFFICE_TERRAINS = ['Office_Floor', 'Office_Wall_L', 'Office_Wall_L_Window01', 'Office_Wall_L_Window02',
    'Office_Wall_L_Window03', 'Office_Wall_R', 'Office_Wall_R_Window01', 'Office_Wall_R_Window02',
    'Office_Wall_R_Window03', 'Office_Entrance']
for k in TERRAIN_KEYS + OFFICE_TERRAINS:
    TILESETS.append(single_tile_set(k, k))
write_json(os.path.join(CONFIG, 'TileSetSO.json'), {'_dataList': TILESETS})
write_json(os.path.join(CONFIG, 'BuildConfigSO.json'),
           {'_deployStore': 'Steam', '_enableDebugLog': True, '_hasSplash': True})

# ---------------------------------------------------------------- terrain
terrain_rows = []
AREA_KINDS = ['Grass', 'Soil', 'River', 'DeepBlue', 'LightBlue']
KIND_KEY = dict(zip(AREA_KINDS, TERRAIN_KEYS[:5]))
for a in range(1, 5):
    for kind in AREA_KINDS:
        terrain_rows.append(['Area%02d_%s' % (a, kind), KIND_KEY[kind]])
terrain_rows += [[t, t] for t in OFFICE_TERRAINS]
terrain_rows += [['Area01_LiveFloor01', 'Terrain_SimpleBlue'], ['Area01_LiveFloor02', 'Terrain_SimpleGray'],
                 ['Area01_LiveFloor03', 'Terrain_SimpleWhite']]
write_csv('Terrain', ['TerrainName', 'TileSetKey'], terrain_rows)

# ---------------------------------------------------------------- buildings
CATEGORY = {}
TYPE = {}
for b in BUILDINGS:
    CATEGORY[b], TYPE[b] = 'BasicFacility', ''
for b in ['Building_LiveVenue_Ryv', 'Building_LiveVenue', 'Building_FountainPlaza', 'Building_DivaMuseum_None_Tower',
          'Building_DivaMuseum_Has_Tower', 'Building_MysteriousHouse', 'Building_Skyscraper']:
    CATEGORY[b] = 'SpecialFacility'
for b in ['Building_MovieTheater', 'Building_GameCenter', 'Building_HardwareShop', 'Building_AvatarShop',
          'Building_VoiceTrainingStudio', 'Building_FullCourseKitchen', 'Building_MaidCafe',
          'Building_AristocraticStore']:
    CATEGORY[b] = 'EnhancementFacility'
PRODUCERS = ['Building_CabbageField', 'Building_LargeScaleWheatFarmWithTractor', 'Building_WoodYard',
    'Building_Windmill', 'Building_SalmonFarm', 'Building_IronMining', 'Building_HerculesBase',
    'Building_CowGrazing', 'Building_SauerkrautShop', 'Building_Greengrocer']
for b in PRODUCERS:
    TYPE[b] = 'Product'
for b in ['Building_RedPansy', 'Building_BluePansy', 'Building_PurplePansy', 'Building_WhiteTulip',
          'Building_PurpleTulip', 'Building_YellowTulip', 'Building_Forest'] + BOXES:
    CATEGORY[b] = 'NaturalObject'
TYPE.update({'Building_Path': 'Road', 'Building_PlayerBase': 'MainCharaBase', 'Building_House': 'House',
    'Building_BlackRoofHouse': 'House', 'Building_Shack': 'House', 'Building_CyberApartment': 'Apartment',
    'Building_Apartment': 'SolvaneCharacterHouse'})
for b in EQUIPMENT:
    CATEGORY[b], TYPE[b] = 'Equipment', 'EquipmentAction' if b in POSE else ''
building_rows = []
for b in BUILDINGS:
    key = EQUIP_TILESET.get(b) or BUILDING_TILESET.get(b, '')
    building_rows.append([b, b + '_name', CATEGORY[b], TYPE[b], key])
    put('StringBuildingNameTable', b + '_name', NAMES[b])
write_csv('BuildingList', ['BuildingName', 'NameKey', 'Category', 'BuildingType', 'TileSetKey'], building_rows)

# ---------------------------------------------------------------- items, statuses, mental ranges
ITEM_INIT = {'Item_Money': 3000, 'Item_Mental': 100, 'Item_Power': 60, 'Item_Fans': 0,
             'Item_MaxMental': 100, 'Item_Status': 0}
write_csv('ItemList', ['Key', 'NameKey', 'InitCount'], [[k, k + '_name', v] for k, v in ITEM_INIT.items()])
for r in parse(ITEMS):
    put('StringItemTable', r[0], r[1:])
STATUSES = ['Status_Planning', 'Status_Talk', 'Status_Voice', 'Status_Gameplay']
write_csv('StreamingStatusList', ['Key', 'NameKey', 'InitCount'], [[s, s + '_name', 20] for s in STATUSES])
for r in parse(STATUS_NAMES):
    put('StringStreamingStatusNameTable', r[0], r[1:])
RANGES = {'MentalCost_01': (4, 8), 'MentalCost_02': (8, 14), 'MentalCost_03': (12, 20),
    'MentalCost_04': (18, 28), 'MentalCost_05': (25, 40), 'MentalCost_Advice_01': (2, 4),
    'MentalCost_Advice_02': (3, 6), 'MentalCost_Advice_03': (5, 9), 'MentalCost_Advice_04': (8, 12),
    'MentalCost_Advice_05': (10, 16), 'MentalCost_Advice_06': (14, 22)}
write_csv('MentalConsumptionRangeList', ['MentalCostKey', 'TitleKey', 'MinConsumption', 'MaxConsumption'],
          [[k, k + '_title', lo, hi] for k, (lo, hi) in RANGES.items()])
for r in parse(MENTAL_COSTS):
    put('StringMentalConsumptionTable', r[0] + '_title', r[1:])

# ---------------------------------------------------------------- equipment
# (cost, duration s, max count, install P/T/V/G, reward P/T/V/G/Mental, mental cost)
EQ = {}
def eq(b, cost, dur, maxc, inst, rew, mc=''):
    EQ[b] = (cost, dur, maxc, inst, rew, mc)
eq('Building_SimpleFuton', 300, 16, 1, (0, 0, 0, 0), (0, 0, 0, 0, 25))
eq('Building_CyberBed', 4000, 16, 1, (0, 2, 0, 0), (0, 0, 0, 0, 45))
eq('Building_LuxuryBed', 12000, 16, 1, (2, 2, 2, 2), (0, 0, 0, 0, 70))
eq('Building_SimpleDesk', 500, 16, 1, (5, 0, 0, 5), (6, 0, 0, 4, 0), 'MentalCost_01')
eq('Building_CyberDesk', 6000, 16, 1, (15, 0, 0, 15), (10, 0, 0, 8, 0), 'MentalCost_01')
eq('Building_LuxuryDesk', 18000, 16, 1, (30, 5, 5, 30), (14, 2, 2, 12, 0), 'MentalCost_01')
eq('Building_VTuberStyleDesk', 25000, 16, 1, (20, 20, 20, 20), (8, 8, 8, 8, 0), 'MentalCost_02')
eq('Building_Bookshelf', 500, 12, 3, (2, 4, 0, 0), (2, 5, 0, 0, 0), 'MentalCost_01')
eq('Building_LuxuryMagazineRack', 3500, 12, 2, (3, 8, 0, 0), (3, 8, 0, 0, 0), 'MentalCost_01')
eq('Building_Canvas', 1200, 12, 2, (5, 0, 0, 0), (7, 0, 0, 0, 0), 'MentalCost_01')
eq('Building_MasterpieceCanvas', 9000, 12, 1, (14, 0, 2, 0), (12, 0, 1, 0, 0), 'MentalCost_02')
eq('Building_FightingGameCabinet', 2500, 12, 2, (0, 0, 0, 6), (0, 0, 0, 8, 0), 'MentalCost_01')
eq('Building_ActionGameCabinet', 2500, 12, 2, (0, 0, 0, 6), (0, 0, 0, 8, 0), 'MentalCost_01')
eq('Building_TV', 1500, 10, 2, (0, 4, 0, 2), (1, 5, 0, 2, 0), 'MentalCost_01')
eq('Building_LargeTV', 8000, 10, 1, (2, 10, 0, 6), (2, 9, 0, 5, 0), 'MentalCost_01')
eq('Building_Keyboard', 2000, 12, 2, (0, 0, 6, 0), (0, 0, 8, 0, 0), 'MentalCost_01')
eq('Building_GrandPiano', 15000, 12, 1, (0, 2, 18, 0), (0, 1, 14, 0, 0), 'MentalCost_02')
eq('Building_Mirror', 900, 10, 2, (0, 2, 3, 0), (0, 2, 4, 0, 0), 'MentalCost_01')
eq('Building_Telescope', 4500, 10, 1, (4, 4, 0, 0), (4, 4, 0, 0, 0), 'MentalCost_01')
eq('Building_Aquarium', 3000, 10, 1, (0, 3, 3, 0), (0, 0, 0, 0, 15))
eq('Building_Roulette', 1800, 10, 1, (5, 2, 0, 2), (5, 2, 0, 3, 0), 'MentalCost_01')
eq('Building_ForPlanning', 2200, 12, 1, (8, 2, 0, 0), (9, 1, 0, 0, 0), 'MentalCost_01')
for b in EQUIPMENT:
    if b not in EQ:
        small = {'Building_Cactus': 200, 'Building_StarShapedLamp': 600, 'Building_TeddyBear': 400,
                 'Building_LuckyCat': 800, 'Building_GamingLED': 2000, 'Building_GoldSword': 6000,
                 'Building_SilverSword': 3000}.get(b, 1000)
        bonus = max(1, small // 500)
        i = EQUIPMENT.index(b) % 4
        inst = tuple(bonus if j == i else 0 for j in range(4))
        eq(b, small, 0, 3, inst, (0, 0, 0, 0, 0))
eq_rows, max_rows, act_rows = [], [], []
for b in EQUIPMENT:
    cost, dur, maxc, inst, rew, mc = EQ[b]
    has_action = b in POSE
    fixed = b in ('Building_SimpleDesk', 'Building_CyberDesk', 'Building_LuxuryDesk')
    usage = '-1' if (fixed or 'Bed' in b or 'Futon' in b) else ('30' if has_action else '-1')
    eq_rows.append([b, b + '_name', b + '_description', POSE.get(b, ''), 'TRUE', 'TRUE',
                    'FALSE' if fixed else 'TRUE', cost, dur if has_action else 0, EQUIP_TILESET[b], 5, usage])
    max_rows.append([b, maxc])
    if has_action or any(inst):
        act_rows.append([b, *inst, *rew, mc])
    put('StringEquipmentNameTable', b + '_name', NAMES[b])
for r in parse(EQUIPMENT_DESCRIPTIONS):
    put('StringEquipmentDescriptionTable', r[0] + '_description', r[1:])
for b in EQUIPMENT:
    assert b + '_description' in TABLES['StringEquipmentDescriptionTable'], b
write_csv('EquipmentList', ['BuildingName', 'TitleKey', 'DescriptionKey', 'CharaAnimation', 'IsDisplayPanel',
    'IsRelocate', 'IsRemove', 'ConstructionCost', 'ActionDurationDay', 'TileSetKey', 'SkillUsageMax',
    'ActionUsageMax'], eq_rows)
write_csv('EquipmentMaxCountList', ['BuildingName', 'MaximumCount'], max_rows)
write_csv('EquipmentActionList', ['BuildingName', 'InstallPlanning', 'InstallTalk', 'InstallVoice',
    'InstallGameplay', 'RewardPlanning', 'RewardTalk', 'RewardVoice', 'RewardGameplay', 'RewardMental',
    'MentalCostKey'], act_rows)
# timing, condition, target, threshold, category, style, item, value type, value
SKILLS = [
    ('Building_SimpleDesk', 'Beginning', 'None', '', 0, 'StreamingScore', 'Status_Planning', '', 'RealValue', 20),
    ('Building_CyberDesk', 'Beginning', 'StatusOver', 'Status_Planning', 100, 'StreamingScore', 'Status_All', '', 'RealValue', 30),
    ('Building_LuxuryDesk', 'Early', 'StatusIsHighest', 'Status_Planning', 0, 'StreamingScore', 'Status_All', '', 'Multiplier', 1.2),
    ('Building_VTuberStyleDesk', 'Middle', 'IsTrend', '', 0, 'StreamingScore', 'Status_All', '', 'Multiplier', 1.3),
    ('Building_Bookshelf', 'Early', 'None', '', 0, 'StreamingScore', 'Status_Talk', '', 'RealValue', 15),
    ('Building_LuxuryMagazineRack', 'Middle', 'StatusOver', 'Status_Talk', 200, 'StreamingScore', 'Status_Talk', '', 'Multiplier', 1.2),
    ('Building_Canvas', 'Early', 'None', '', 0, 'StreamingScore', 'Status_Planning', '', 'RealValue', 15),
    ('Building_MasterpieceCanvas', 'Middle', 'StatusIsHighest', 'Status_Planning', 0, 'StreamingScore', 'Status_Planning', '', 'Multiplier', 1.3),
    ('Building_FightingGameCabinet', 'Early', 'None', '', 0, 'StreamingScore', 'Status_Gameplay', '', 'RealValue', 15),
    ('Building_ActionGameCabinet', 'Middle', 'StatusOver', 'Status_Gameplay', 150, 'StreamingScore', 'Status_Gameplay', '', 'RealValue', 30),
    ('Building_TV', 'Early', 'IsTrend', '', 0, 'StreamingScore', 'Status_Talk', '', 'RealValue', 20),
    ('Building_LargeTV', 'Final', 'IsTrend', '', 0, 'Reward', 'None', 'Fan', 'Multiplier', 1.2),
    ('Building_Keyboard', 'Early', 'None', '', 0, 'StreamingScore', 'Status_Voice', '', 'RealValue', 15),
    ('Building_GrandPiano', 'Final', 'StatusOver', 'Status_Voice', 300, 'StreamingScore', 'Status_Voice', '', 'Multiplier', 1.4),
    ('Building_Mirror', 'Beginning', 'None', '', 0, 'Item', 'None', 'Item_Mental', 'RealValue', 5),
    ('Building_LuckyCat', 'End', 'None', '', 0, 'Reward', 'None', 'Money', 'Multiplier', 1.1),
    ('Building_GoldSword', 'End', 'StatusOver', 'Status_Gameplay', 400, 'Reward', 'None', 'Fan', 'Multiplier', 1.15),
    ('Building_GamingLED', 'Middle', 'None', '', 0, 'StreamingScore', 'Status_Gameplay', '', 'RealValue', 20),
    ('Building_ForPlanning', 'Beginning', 'StatusOver', 'Status_Planning', 50, 'StreamingScore', 'Status_Planning', '', 'RealValue', 25),
    ('Building_Solvanes_MascotDoll', 'End', 'None', '', 0, 'Reward', 'None', 'Fan', 'Multiplier', 1.05),
    ('Building_SolvanesMonitor', 'Middle', 'None', '', 0, 'StreamingScore', 'Status_Talk', '', 'RealValue', 20),
]
write_csv('EquipmentSkillList', ['BuildingName', 'ActivationTiming', 'ConditionType', 'ConditionTargetStatus',
    'ConditionThreshold', 'EffectCategory', 'EffectStyle', 'EffectItemName', 'EffectValueType', 'EffectValue'],
    [list(s) for s in SKILLS])

# ---------------------------------------------------------------- achievements
ACH = {}
def ach(n, rewards, title, desc):
    ACH[n] = (rewards, title, desc)
STEAM = {1, 6, 10, 15, 20, 25, 30, 35, 40, 45, 51, 58, 60}
story_rewards = {1: [('Item_Money', '1000')], 2: [('Commission', 'Commission03')],
    3: [('AdviceEventUnlock', 'Early'), ('Item_Power', '30')], 4: [('StreamingPolicyUnlock', 'Script')],
    5: [('Area2Unlock', ''), ('Item_Money', '2000')], 6: [('Equipment', 'Building_CyberBed')],
    7: [('StreamingPolicyUnlock', 'Comments')], 8: [('Commission', 'Commission07'), ('Item_Money', '3000')],
    9: [('Equipment', 'Building_GrandPiano')], 10: [('Area3Unlock', ''), ('Item_Power', '50')],
    11: [('Commission', 'Commission11')], 12: [('AdviceEventUnlock', 'Late')],
    13: [('Equipment', 'Building_LuxuryBed'), ('Item_Money', '5000')], 14: [('ProjectCountAddition', '1')],
    15: [('Area4Unlock', ''), ('Item_Fans', '500')], 16: [('Equipment', 'Building_VTuberStyleDesk')],
    17: [('Item_Money', '8000')], 18: [('Equipment', 'Building_GoldSword')], 19: [('Item_Power', '100')],
    20: [('Item_Money', '20000'), ('Item_Fans', '5000')]}
J = {'ja': 0, 'en': 1, 'ko': 2, 'zh-CN': 3, 'zh-TW': 4}
for i in range(1, 21):
    t = ['第%d話を読んだ' % i, 'Episode %d Read' % i, '%d화 읽음' % i, '读完第%d话' % i, '讀完第%d話' % i]
    d = ['シナリオ第%d話を読む' % i, 'Read episode %d of the story' % i, '시나리오 %d화를 읽는다' % i,
         '阅读剧情第%d话' % i, '閱讀劇情第%d話' % i]
    ach(i, story_rewards[i], t, d)
SNAME = {'Status_Planning': ['企画', 'Planning', '기획', '企划', '企劃'],
         'Status_Talk': ['トーク', 'Talk', '토크', '聊天', '聊天'],
         'Status_Voice': ['ボイス', 'Voice', '보이스', '声音', '聲音'],
         'Status_Gameplay': ['ゲーム', 'Gaming', '게임', '游戏', '遊戲']}
rank_eq = {'Status_Planning': 'Building_MasterpieceCanvas', 'Status_Talk': 'Building_LargeTV',
           'Status_Voice': 'Building_Keyboard', 'Status_Gameplay': 'Building_ActionGameCabinet'}
for si, (st, base) in enumerate([('Status_Planning', 21), ('Status_Talk', 26), ('Status_Voice', 31),
                                 ('Status_Gameplay', 36)]):
    for ri, (rank, th) in enumerate([('D', 100), ('C', 300), ('B', 500), ('A', 700), ('S', 900)]):
        n = base + ri
        sn = SNAME[st]
        rew = [('Item_Money', str(1000 * (ri + 1)))]
        if ri == 1:
            rew.append(('Equipment', rank_eq[st]))
        if ri == 4:
            rew.append(('Item_Fans', '3000'))
        ach(n, rew, ['%sランク%s' % (sn[0], rank), '%s Rank %s' % (sn[1], rank), '%s 랭크 %s' % (sn[2], rank),
                     '%s等级%s' % (sn[3], rank), '%s等級%s' % (sn[4], rank)],
            ['%sを%d以上にする' % (sn[0], th), 'Raise %s to %d' % (sn[1], th), '%s을(를) %d 이상으로' % (sn[2], th),
             '使%s达到%d以上' % (sn[3], th), '使%s達到%d以上' % (sn[4], th)])
def counted(nums, word, rewards):
    for n, c in nums:
        ach(n, rewards.get(n, [('Item_Money', str(500 * c))]),
            ['%s%d回' % (word[0], c), '%s ×%d' % (word[1], c), '%s %d회' % (word[2], c),
             '%s%d次' % (word[3], c), '%s%d次' % (word[4], c)],
            ['%sを%d回達成する' % (word[0], c), 'Complete %d %s' % (c, word[5]), '%s을(를) %d회 달성' % (word[2], c),
             '完成%d次%s' % (c, word[3]), '完成%d次%s' % (c, word[4])])
counted([(41, 1), (42, 3), (43, 5), (44, 10), (45, 20)], ['案件クリア', 'Jobs Done', '의뢰 완료', '完成委托', '完成委託', 'jobs'],
        {41: [('Commission', 'Commission02')], 42: [('ProjectCountAddition', '1')],
         44: [('ProjectCountAddition', '1'), ('Item_Money', '5000')]})
ach(46, [('Item_Power', '40')], ['ボーナス達成', 'Bonus Earned', '보너스 달성', '达成奖励', '達成獎勵'],
    ['案件のボーナスを達成する', 'Earn a job bonus', '의뢰 보너스를 달성한다', '达成委托奖励', '達成委託獎勵'])
counted([(47, 1), (48, 3), (49, 5), (50, 10), (51, 20)], ['配信', 'Streams', '방송', '直播', '直播', 'streams'],
        {47: [('Item_Money', '1000'), ('Commission', 'Commission04')]})
ach(52, [('Item_Fans', '300')], ['トレンドに乗った', 'On Trend', '트렌드 탑승', '赶上潮流', '趕上潮流'],
    ['トレンドのカテゴリで配信する', 'Stream in the trending category', '트렌드 카테고리로 방송한다',
     '用热门分类直播', '用熱門分類直播'])
counted([(53, 1), (54, 3), (55, 5), (56, 10), (57, 20)], ['機材設置', 'Equipment Placed', '장비 설치', '放置器材', '放置器材', 'kinds of equipment'],
        {54: [('Equipment', 'Building_LuxuryMagazineRack')]})
ach(58, [('Item_Money', '5000')], ['機材マスター', 'Equipment Master', '장비 마스터', '器材大师', '器材大師'],
    ['機材アクションを10回行う', 'Use equipment 10 times', '장비 액션을 10회 한다', '使用器材10次', '使用器材10次'])
ach(59, [('Item_Money', '10000')], ['トップ10入り', 'Top 10', '톱 10 진입', '进入前十', '進入前十'],
    ['ランキング10位以内に入る', 'Reach the top 10 of the ranking', '랭킹 10위 안에 든다', '进入排行榜前十', '進入排行榜前十'])
ach(60, [('Item_Money', '50000')], ['頂点', 'Number One', '정상', '登顶', '登頂'],
    ['ランキング1位になる', 'Reach first place', '랭킹 1위가 된다', '成为排行榜第一', '成為排行榜第一'])
ach_rows = []
for n in range(1, 61):
    rewards, title, desc = ACH[n]
    rewards = rewards + [('', '')] * (3 - len(rewards))
    cells = ['GameAchievement%02d' % n, 'GameAchievement%02d_title' % n, 'GameAchievement%02d_description' % n]
    for c, v in rewards:
        cells += [c, v]
    cells.append('TRUE' if n in STEAM else 'FALSE')
    ach_rows.append(cells)
    put('StringGameAchievementTitleTable', cells[1], title)
    put('StringGameAchievementDescriptionTable', cells[2], desc)
write_csv('GameAchievementList', ['GameAchievementName', 'TitleKey', 'DescriptionKey', 'Reward1Category',
    'Reward1Value', 'Reward2Category', 'Reward2Value', 'Reward3Category', 'Reward3Value', 'IsSteamLinked'], ach_rows)

# ---------------------------------------------------------------- commissions
# name, building, days, unlock, cost1, cost2, mental, rewards (cat, sub, n) x3, bonus (cat, sub, thr, mult)
# A bonus on a stream status is a StreamingScore bonus; Item reads only item counts.
COMM = [
    ('Commission01', 'Building_ConvenienceStore', 2, '', ('Item_Power', 10), ('', 0), 'MentalCost_01',
     [('Status', 'Status_Talk', 15), ('Item', 'Item_Money', 800)], None),
    ('Commission02', 'Building_Greengrocer', 3, 'GameAchievement41', ('Item_Power', 15), ('', 0), 'MentalCost_01',
     [('Status', 'Status_Planning', 20), ('Item', 'Item_Money', 1200)], ('Item', 'Item_Fans', 100, 1.5)),
    ('Commission03', 'Building_MaidCafe', 3, 'GameAchievement02', ('Item_Power', 20), ('Item_Money', 300), 'MentalCost_02',
     [('Status', 'Status_Voice', 25), ('Status', 'Status_Talk', 10), ('Item', 'Item_Fans', 50)], ('Item', 'Item_Fans', 300, 1.5)),
    ('Commission04', 'Building_GameCenter', 4, 'GameAchievement47', ('Item_Power', 25), ('Item_Money', 500), 'MentalCost_02',
     [('Status', 'Status_Gameplay', 35), ('Item', 'Item_Money', 2000)], ('StreamingScore', 'Status_Gameplay', 200, 1.5)),
    ('Commission05', 'Building_HardwareShop', 4, '', ('Item_Power', 25), ('', 0), 'MentalCost_02',
     [('Status', 'Status_Gameplay', 20), ('Status', 'Status_Planning', 20), ('Item', 'Item_Money', 1500)], None),
    ('Commission06', 'Building_MovieTheater', 5, '', ('Item_Power', 30), ('Item_Money', 800), 'MentalCost_03',
     [('Status', 'Status_Talk', 40), ('Item', 'Item_Fans', 200), ('FullMentalRecovery', '', 0)], ('Item', 'Item_Fans', 2000, 1.5)),
    ('Commission07', 'Building_AvatarShop', 5, 'GameAchievement08', ('Item_Power', 35), ('Item_Money', 1500), 'MentalCost_03',
     [('Status', 'Status_All', 20), ('Item', 'Item_Fans', 300)], ('Item', 'Item_Money', 20000, 2.0)),
    ('Commission08', 'Building_VoiceTrainingStudio', 6, '', ('Item_Power', 40), ('Item_Money', 2000), 'MentalCost_03',
     [('Status', 'Status_Voice', 60), ('IncreaseMentalMax', '', 10)], ('StreamingScore', 'Status_Voice', 500, 1.5)),
    ('Commission09', 'Building_FullCourseKitchen', 5, '', ('Item_Power', 35), ('Item_Money', 1000), 'MentalCost_02',
     [('Status', 'Status_Talk', 30), ('Status', 'Status_Planning', 30), ('FullMentalRecovery', '', 0)], None),
    ('Commission10', 'Building_AristocraticStore', 7, '', ('Item_Power', 50), ('Item_Money', 5000), 'MentalCost_04',
     [('Status', 'Status_All', 40), ('Item', 'Item_Fans', 1000), ('Item', 'Item_Money', 8000)], ('Item', 'Item_Fans', 50000, 2.0)),
    ('Commission11', 'Building_MysteriousHouse', 8, 'GameAchievement11', ('Item_Power', 60), ('', 0), 'MentalCost_05',
     [('Status', 'Status_All', 60), ('IncreaseMentalMax', '', 20), ('Item', 'Item_Money', 10000)], ('StreamingScore', 'Status_Planning', 800, 2.0)),
]
comm_rows = []
texts = {r[0]: r[1:] for r in parse(COMMISSIONS)}
for i, (name, b, days, unlock, c1, c2, mc, rewards, bonus) in enumerate(COMM):
    rw = rewards + [('', '', 0)] * (3 - len(rewards))
    cells = [name, name + '_title', days, b, unlock, c1[0], c1[1], c2[0], c2[1], mc]
    for cat, sub, n in rw:
        cells += [cat, sub, n]
    if bonus:
        assert (bonus[0] == 'StreamingScore') == bonus[1].startswith('Status_'), (name, bonus)
        cells += [bonus[0], bonus[1], bonus[2], bonus[3]]
    else:
        cells += ['', '', 0, 0]
    cells.append('RuviCameraComment%02d' % (2 + i if i < 10 else 14))
    comm_rows.append(cells)
    put('StringProjectTitleTable', name + '_title', texts[name])
write_csv('ProjectList', ['CommissionName', 'TitleKey', 'RequireDateCount', 'BuildingName', 'UnlockKey',
    'Item1Name', 'Item1Value', 'Item2Name', 'Item2Value', 'MentalCostKey', 'Reward1Category', 'Reward1SubCategory',
    'Reward1Count', 'Reward2Category', 'Reward2SubCategory', 'Reward2Count', 'Reward3Category', 'Reward3SubCategory',
    'Reward3Count', 'BonusItemCategory', 'BonusSubCategory', 'BonusThreshold', 'BonusMultiplier', 'CommentKey'], comm_rows)
for r in parse(RUVI_CAMERA):
    put('StringRuviCameraCommentTable', r[0], r[1:])

# ---------------------------------------------------------------- stream tables
cat_rows = []
for r in parse(CATEGORIES):
    c = r[0]
    status = {'Pla': 'Status_Planning', 'Tal': 'Status_Talk', 'Voi': 'Status_Voice', 'Gam': 'Status_Gameplay'}[c[:3]]
    default = c in ('Planning01', 'Talk01', 'Voice01', 'Game01', 'Game02')
    cat_rows.append([c, c + '_name', status, 'UnlockedByDefault' if default else 'AfterStreamRandom'])
    put('StringStreamingCategoryTable', c + '_name', r[1:])
write_csv('StreamingCategoryList', ['Category', 'NameKey', 'Status', 'UnlockCategory'], cat_rows)
pol = {'Standard': ('MentalCost_02', 'Item_Power', 10, 1.0, 1.0, 'UnlockedByDefault'),
       'QualityPriority': ('MentalCost_03', 'Item_Power', 20, 1.3, 1.0, 'UnlockedByDefault'),
       'PowerSaving': ('MentalCost_01', 'Item_Power', 5, 0.8, 0.9, 'UnlockedByDefault'),
       'Script': ('MentalCost_01', 'Item_Power', 15, 1.15, 0.8, 'UnlockedByAchievement'),
       'Comments': ('MentalCost_02', 'Item_Power', 15, 1.05, 1.6, 'UnlockedByAchievement')}
pol_rows = []
for r in parse(POLICIES):
    p = pol[r[0]]
    pol_rows.append([r[0], r[0] + '_name', p[0], p[1], p[2], '', 0, p[3], p[4], p[5]])
    put('StringStreamingPolicyTable', r[0] + '_name', r[1:])
write_csv('StreamingPolicyList', ['Policy', 'Memo', 'MentalCostKey', 'Consumption1Item', 'Consumption1Value',
    'Consumption2Item', 'Consumption2Value', 'MultiplyScoreRate', 'CommentRateMultiplier', 'UnlockCategory'], pol_rows)
fc_rows = []
for r in parse(FAN_COMMENTS, 1):
    fc_rows.append([r[0], r[1]])
    put('StringStreamingFanCommentTable', r[0], r[2:])
write_csv('StreamingFanCommentList', ['CommentKey', 'Emotion'], fc_rows)
for r in parse(RUV_STREAM):
    put('StringStreamingRuvCommentTable', r[0], r[1:])
write_csv('FanCommentConfig', ['CommentType', 'DisplayTime', 'Weight', 'BonusDurationComments'],
          [['通常', 6, 95, 0], ['ハイパー', 8, 5, 5]])
write_csv('FanCommentIntervalConfig', ['ViewerCountMin', 'MinInterval', 'MaxInterval'],
          [[0, 2.5, 4], [1000, 1.5, 3], [5000, 0.8, 1.8], [20000, 0.4, 1.0]])
RANKS = ['E', 'D', 'C', 'B', 'A', 'S']
write_csv('StreamingRankCommentRatio', ['Rank', 'NegativeWeight', 'NeutralWeight', 'PositiveWeight'],
          [[r, n, u, p] for r, (n, u, p) in zip(RANKS, [(40, 40, 20), (30, 40, 30), (20, 40, 40), (15, 35, 50),
                                                        (10, 30, 60), (5, 25, 70)])])
write_csv('StreamingRankRewardConfig', ['Rank', 'RewardMultiplier', 'FanMultiplier', 'MoneyDivisor', 'ViewerThreshold'],
          [['E', 1.0, 1.0, 4, 0], ['D', 1.1, 1.2, 3, 500], ['C', 1.2, 1.4, 3, 2000], ['B', 1.35, 1.6, 3, 6000],
           ['A', 1.5, 1.8, 2, 15000], ['S', 1.8, 2.0, 2, 40000]])
write_csv('HyperChatProbabilityConfig', ['Rank', 'BlueWeight', 'YellowWeight', 'RedWeight'],
          [[r, b, y, rd] for r, (b, y, rd) in zip(RANKS, [(90, 10, 0), (80, 18, 2), (70, 25, 5), (60, 30, 10),
                                                          (50, 35, 15), (40, 35, 25)])])
write_csv('HyperChatRewardConfig', ['Type', 'BonusProbabilityWeight', 'Amount1', 'Amount2', 'Amount3', 'Amount4'],
          [['Blue', 2, 100, 200, 300, 500], ['Yellow', 4, 800, 1000, 1500, 2000], ['Red', 8, 3000, 5000, 8000, 10000]])
# result comments: rank comments 01-18, then negative and positive score comments per category
RC = [['RankComment', r, 'None', 1 + 3 * i, 3, 0] for i, r in enumerate(RANKS)]
n = 19
for cat in ['Planning', 'Talk', 'Voice', 'Game']:
    RC.append(['ScoreNegative', 'E', cat, n, 2, 50]); n += 2
    RC.append(['ScorePositive', 'E', cat, n, 2, 300]); n += 2
write_csv('StreamingResultCommentConfig', ['Type', 'Rank', 'ScoreCategory', 'StartIndex', 'VariationCount', 'Threshold'], RC)
RANK_TEXT = {
 'E': [('まずは一歩ずつ。', 'One step at a time.', '우선 한 걸음씩.', '先一步一步来。', '先一步一步來。'),
       ('次はもっと届くはず。', 'Next time it will reach further.', '다음엔 더 닿을 거야.', '下次一定能传得更远。', '下次一定能傳得更遠。'),
       ('見てくれた人に感謝！', 'Thanks to everyone who watched!', '봐 준 사람들에게 감사!', '感谢来看的人！', '感謝來看的人！')],
 'D': [('少しずつ人が増えてきた！', 'More people are dropping by!', '조금씩 사람이 늘고 있어!', '人慢慢多起来了！', '人慢慢多起來了！'),
       ('いい流れができてきたね。', 'Things are picking up.', '좋은 흐름이 생겼네.', '势头不错。', '勢頭不錯。'),
       ('常連さんができたかも。', 'Maybe we have regulars now.', '단골이 생겼을지도.', '好像有常客了。', '好像有常客了。')],
 'C': [('なかなかの盛り上がり！', 'A pretty lively stream!', '꽤 달아올랐어!', '相当热闹！', '相當熱鬧！'),
       ('コメントが途切れなかった！', 'The chat never stopped!', '댓글이 끊이지 않았어!', '弹幕没停过！', '留言沒停過！'),
       ('手ごたえあり！', 'That felt good!', '손맛이 있었어!', '很有手感！', '很有手感！')],
 'B': [('大成功と言っていいね！', 'Call it a big success!', '대성공이라 해도 되겠지!', '可以说是大成功！', '可以說是大成功！'),
       ('切り抜きが回ってきそう！', 'The clips are going to spread!', '클립이 돌 것 같아!', '剪辑要传开了！', '剪輯要傳開了！'),
       ('町じゅうで話題になってる！', 'The whole town is talking!', '온 마을의 화제야!', '全镇都在讨论！', '全鎮都在討論！')],
 'A': [('すごい熱気だった！', 'What an atmosphere!', '엄청난 열기였어!', '热度惊人！', '熱度驚人！'),
       ('トレンド入りしてる！', "We're trending!", '트렌드에 올랐어!', '上热门了！', '上熱門了！'),
       ('最高の配信だった！', 'An amazing stream!', '최고의 방송이었어!', '最棒的直播！', '最棒的直播！')],
 'S': [('伝説の配信になった！', 'A legendary stream!', '전설의 방송이 됐어!', '成了传说级直播！', '成了傳說級直播！'),
       ('画面の向こうの熱が伝わってくる！', 'I can feel the heat through the screen!', '화면 너머의 열기가 전해져!', '屏幕那头的热情传过来了！', '螢幕那頭的熱情傳過來了！'),
       ('みんな、本当にありがとう！', 'Thank you all, truly!', '다들 정말 고마워!', '大家，真的谢谢！', '大家，真的謝謝！')]}
n = 1
for r in RANKS:
    for t in RANK_TEXT[r]:
        put('StringStreamingResultCommentTable', 'StreamingResultComment%02d' % n, t); n += 1
SCORE_TEXT = {'Planning': ['企画', 'planning', '기획', '企划', '企劃'], 'Talk': ['トーク', 'talk', '토크', '聊天', '聊天'],
              'Voice': ['歌声', 'singing', '노래', '歌声', '歌聲'], 'Game': ['ゲーム', 'gameplay', '게임', '游戏', '遊戲']}
for cat in ['Planning', 'Talk', 'Voice', 'Game']:
    s = SCORE_TEXT[cat]
    for t in [('%sがちょっと物足りなかったかも。' % s[0], 'The %s felt a little thin.' % s[1], '%s이(가) 조금 아쉬웠을지도.' % s[2], '%s好像有点不够。' % s[3], '%s好像有點不夠。' % s[4]),
              ('次は%sをもっと磨こう。' % s[0], 'Let\'s polish the %s next time.' % s[1], '다음엔 %s을(를) 더 다듬자.' % s[2], '下次多打磨%s吧。' % s[3], '下次多打磨%s吧。' % s[4]),
              ('%sが大好評だった！' % s[0], 'The %s was a big hit!' % s[1], '%s이(가) 대호평이었어!' % s[2], '%s大受好评！' % s[3], '%s大受好評！' % s[4]),
              ('%sでみんなを楽しませられた！' % s[0], 'The %s kept everyone entertained!' % s[1], '%s(으)로 모두를 즐겁게 했어!' % s[2], '%s让大家很开心！' % s[3], '%s讓大家很開心！' % s[4])]:
        put('StringStreamingResultCommentTable', 'StreamingResultComment%02d' % n, t); n += 1
# advice events: timing, condition, style, manager, success ep1/13/17, failure, duration, trigger, choices
def choice(key, power, mental, money, sv, sr, fv, fr):
    return [key, power, mental, money, sv, sr, fv, fr]
ADV = [
    ['EarlyToMiddle', 'Normal', 'Planning', 'advice01', 10, 0,
     [choice('advice01_choice1', 10, 'MentalCost_Advice_02', 0, 1.5, 0.6, 0.9, 0.4),
      choice('advice01_choice2', 0, 'MentalCost_Advice_01', 0, 1.2, 0.9, 1.0, 0.1)]],
    ['EarlyToMiddle', 'Normal', 'Talk', 'advice02', 10, 0,
     [choice('advice02_choice1', 10, 'MentalCost_Advice_02', 0, 1.5, 0.6, 0.9, 0.4),
      choice('advice02_choice2', 0, 'MentalCost_Advice_01', 0, 1.2, 0.9, 1.0, 0.1)]],
    ['EarlyToMiddle', 'Normal', 'Voice', 'advice03', 10, 0,
     [choice('advice03_choice1', 15, 'MentalCost_Advice_03', 0, 1.6, 0.55, 0.85, 0.45),
      choice('advice03_choice2', 0, 'MentalCost_Advice_01', 0, 1.2, 0.9, 1.0, 0.1)]],
    ['EarlyToMiddle', 'Normal', 'Game', 'advice04', 10, 0,
     [choice('advice04_choice1', 15, 'MentalCost_Advice_03', 0, 1.6, 0.55, 0.85, 0.45),
      choice('advice04_choice2', 0, 'MentalCost_Advice_01', 0, 1.2, 0.9, 1.0, 0.1)]],
    ['MiddleToLate', 'Normal', 'None', 'advice05', 8, 0,
     [choice('advice05_choice1', 0, 'MentalCost_Advice_02', 500, 1.4, 0.7, 1.0, 0.3),
      choice('advice05_choice2', 0, 'MentalCost_Advice_01', 0, 1.15, 0.95, 1.0, 0.05)]],
    ['EarlyToMiddle', 'ScriptPolicy', 'None', 'advice06', 10, 0,
     [choice('advice06_choice1', 20, 'MentalCost_Advice_04', 0, 1.8, 0.5, 0.8, 0.5),
      choice('advice06_choice2', 0, 'MentalCost_Advice_01', 0, 1.1, 1.0, 1.0, 0.0)]],
]
adv_rows = []
for timing, cond, style, k, dur, trig, chs in ADV:
    cells = [timing, cond, style, k + '_manager', k + '_success', '', '', k + '_failure', dur, trig]
    for c in chs:
        cells += c
    adv_rows.append(cells)
write_csv('AdviceEventList', ['Timing', 'ConditionType', 'TargetStyle', 'ManagerTextKey', 'SuccessTextKeyEp1',
    'SuccessTextKeyEp13', 'SuccessTextKeyEp17', 'FailureTextKey', 'EffectDuration', 'TriggerTime'] +
    ['Choice%d%s' % (i, f) for i in (1, 2, 3) for f in ('TextKey', 'PowerCost', 'MentalCostKey', 'MoneyCost',
     'SuccessValue', 'SuccessRate', 'FailureValue', 'FailureRate')], adv_rows)
for r in parse(ADVICE):
    put('StringAdviceEventTable', r[0], r[1:])

# ---------------------------------------------------------------- streamers and ranking
HANDLES = ['Lumina Arc', 'Kuro Pepper', 'Mochi Mell', 'Sora Tenbin', 'Nagi Fizz', 'Ririka Moss', 'Haze Kanon',
    'Pico Umber', 'Tama Gale', 'Yuzu Quill', 'Orca Rin', 'Mint Vale', 'Kai Sprocket', 'Nemu Lark', 'Chai Rook',
    'Hina Tundra', 'Zen Marble', 'Koko Prism', 'Ash Tamari', 'Mio Kestrel', 'Rune Biscuit', 'Saki Ember',
    'Toto Glide', 'Ivy Nanami', 'Pom Quartz', 'Fuu Lantern', 'Rex Sugi', 'Lala Cobalt', 'Jin Puddle',
    'Noa Thistle', 'Bibi Comet', 'Sen Ripple']
GENRE = [('トップ配信者', 'Top streamer', '톱 방송인', '顶级主播', '頂級主播'),
    ('人気急上昇中', 'Rising fast', '인기 급상승', '人气飙升', '人氣飆升'),
    ('ゲーム実況の達人', 'Let\'s-play master', '게임 실황의 달인', '游戏实况达人', '遊戲實況達人'),
    ('雑談配信のプロ', 'Chat-stream pro', '잡담 방송의 프로', '闲聊直播专家', '閒聊直播專家'),
    ('歌ってみた専門', 'Song covers only', '커버곡 전문', '专攻翻唱', '專攻翻唱'),
    ('ASMRの名手', 'ASMR virtuoso', 'ASMR의 명수', 'ASMR高手', 'ASMR高手'),
    ('ホラーゲーマー', 'Horror gamer', '호러 게이머', '恐怖游戏玩家', '恐怖遊戲玩家'),
    ('企画系配信者', 'Variety streamer', '기획계 방송인', '企划系主播', '企劃系主播'),
    ('料理配信者', 'Cooking streamer', '요리 방송인', '料理主播', '料理主播'),
    ('お絵描き配信', 'Drawing streams', '그림 방송', '绘画直播', '繪畫直播'),
    ('筋トレ配信', 'Workout streams', '근력 운동 방송', '健身直播', '健身直播'),
    ('勉強配信', 'Study streams', '공부 방송', '学习直播', '學習直播'),
    ('ニュース解説', 'News explainer', '뉴스 해설', '新闻解说', '新聞解說'),
    ('音楽配信者', 'Music streamer', '음악 방송인', '音乐主播', '音樂主播'),
    ('ダンス配信', 'Dance streams', '댄스 방송', '舞蹈直播', '舞蹈直播'),
    ('ペット配信', 'Pet streams', '반려동물 방송', '宠物直播', '寵物直播'),
    ('アウトドア系', 'Outdoors', '아웃도어계', '户外系', '戶外系'),
    ('DIY配信者', 'DIY streamer', 'DIY 방송인', 'DIY主播', 'DIY主播'),
    ('メイク配信', 'Make-up streams', '메이크업 방송', '化妆直播', '化妝直播'),
    ('ファッション系', 'Fashion', '패션계', '时尚系', '時尚系'),
    ('グルメレポーター', 'Food reporter', '맛집 리포터', '美食记者', '美食記者'),
    ('レトロゲーム専門', 'Retro games only', '레트로 게임 전문', '专攻复古游戏', '專攻復古遊戲'),
    ('インディーゲーム', 'Indie games', '인디 게임', '独立游戏', '獨立遊戲'),
    ('VR配信者', 'VR streamer', 'VR 방송인', 'VR主播', 'VR主播'),
    ('eスポーツ選手', 'Esports player', 'e스포츠 선수', '电竞选手', '電競選手'),
    ('声優系配信者', 'Voice-actor streamer', '성우계 방송인', '声优系主播', '聲優系主播'),
    ('ラジオ風配信', 'Radio-style streams', '라디오풍 방송', '电台风直播', '電台風直播'),
    ('朗読配信', 'Reading streams', '낭독 방송', '朗读直播', '朗讀直播'),
    ('ビジネス系', 'Business talk', '비즈니스계', '商业系', '商業系'),
    ('パズルの鬼', 'Puzzle fiend', '퍼즐의 귀신', '解谜狂人', '解謎狂人'),
    ('深夜の語り部', 'Late-night storyteller', '심야의 이야기꾼', '深夜说书人', '深夜說書人'),
    ('旅する配信者', 'Travelling streamer', '여행하는 방송인', '旅行主播', '旅行主播')]
streamer_rows = [['StreamerRyv', 'StreamerRyv_name']]
put('StringStreamerNameTable', 'StreamerRyv_name', ['ルヴィ', 'Ruvi', '루비', '露薇', '露薇'])
put('StringStreamerDescriptionTable', 'StreamerRyv_description',
    ['新人配信者', 'Rookie streamer', '신인 방송인', '新人主播', '新人主播'])
for i, h in enumerate(HANDLES, 1):
    sid = 'Streamer%02d' % i
    streamer_rows.append([sid, sid + '_name'])
    put('StringStreamerNameTable', sid + '_name', [h] * 5)
    put('StringStreamerDescriptionTable', sid + '_description', GENRE[i - 1])
write_csv('StreamerList', ['Id', 'NameKey'], streamer_rows)
rank_rows = []
for r in range(1, 31):
    thr = int(round(1000000 * (100 / 1000000) ** ((r - 1) / 29.0), -1 if r > 25 else -2))
    fixed = {1: 'Streamer01', 2: 'Streamer02', 22: 'Streamer22'}.get(r, '')
    rank_rows.append([r, max(thr, 100), fixed])
write_csv('StreamerRankingList', ['Rank', 'FanThreshold', 'FixedStreamerId'], rank_rows)

# ---------------------------------------------------------------- residents, soliloquies, ratios
VETERAN = {'Resident_Emigrant', 'Resident_HardworkingResidents', 'Resident_Craftsman', 'Resident_FortuneTeller'}
UNIQUE = {'Resident_Ravurada', 'Resident_Ruvi'} | {r for r in RESIDENTS if 'Solvane' in r}
write_csv('ResidentList', ['Key', 'IsUnique', 'IsVeteran'],
          [[r, 'TRUE' if r in UNIQUE else 'FALSE', 'TRUE' if r in VETERAN else 'FALSE'] for r in RESIDENTS])
from texts_soliloquy import SOLILOQUIES
sol_rows = []
for key, resident, ep, prob, *t in SOLILOQUIES:
    sol_rows.append([key, resident, ep, prob, key + '_body'])
    put('StringSoliloquyTable', key + '_body', t)
write_csv('SoliloquyList', ['Key', 'ResidentKey', 'UnlockEpisodeKey', 'Probability', 'BodyKey'], sol_rows)
write_csv('ResidentActionRatio', ['ActionType', 'Area01Ratio', 'Area02Ratio', 'Area03Ratio', 'Area04Ratio'],
          [['歩行', 50, 45, 40, 35], ['独り言', 15, 15, 15, 15], ['生産', 10, 15, 20, 25],
           ['立ち止まり', 15, 13, 12, 10], ['建物に入る', 10, 12, 13, 15]])
write_csv('ResidentProductionRatio', ['ProductionType', 'Ratio'],
          [['お金', 30], ['パワー', 25], ['企画', 10], ['トーク', 10], ['ゲーム', 10], ['ボイス', 10], ['ファン', 5]])
write_csv('ProductionResourceRatio', ['ProductionType', 'Weight1', 'Amount1', 'Weight2', 'Amount2', 'Weight3', 'Amount3'],
          [['お金', 60, 50, 30, 100, 10, 300], ['パワー', 60, 2, 30, 4, 10, 8], ['企画', 70, 1, 25, 2, 5, 5],
           ['トーク', 70, 1, 25, 2, 5, 5], ['ゲーム', 70, 1, 25, 2, 5, 5], ['ボイス', 70, 1, 25, 2, 5, 5],
           ['ファン', 60, 5, 30, 10, 10, 30]])
write_csv('CommonConstants', ['Key', 'Value'], [['NormalInterval', 8], ['HighSpeedInterval', 4],
    ['NormalInhabitantMaxSpeed', 1.2], ['NormalInhabitantMinSpeed', 0.8], ['HighInhabitantMaxSpeed', 0.6],
    ['HighInhabitantMinSpeed', 0.4], ['InitCameraX', 0], ['InitCameraY', 0], ['InitCameraZ', -10],
    ['InitCameraSize', 5], ['MoveBuildingCost', 0], ['DeleteBuildingCost', 0], ['MaxSayingSoliloquySecond', 4],
    ['SoliloquyPercentPerWalk', 20], ['MentalBreakRestingPeriodDays', 2]])

# ---------------------------------------------------------------- story
# fans needed, second condition
STORY_COND = {2: (0, 'CommissionClear', 'Commission01'), 3: (30, 'EquipmentAction', 'Desk'),
    4: (100, 'StreamWithPolicy', 'PowerSaving'), 5: (300, '', ''), 6: (600, 'StreamingResultRank', 'D'),
    7: (1200, 'EquipmentAction', 'Bed'), 8: (2500, 'CommissionClear', 'Commission04'),
    9: (4000, 'EquipmentSkill', 'Building_Keyboard'), 10: (6000, 'StreamWithTrend', ''),
    11: (9000, 'CommissionClear', 'Commission07'), 12: (13000, 'StreamingResultRank', 'C'),
    13: (18000, 'StreamWithPolicy', 'Script'), 14: (25000, '', ''), 15: (35000, 'CommissionClear', 'Commission08'),
    16: (50000, 'StreamingResultRank', 'B'), 17: (70000, 'StreamWithPolicy', 'Comments'),
    18: (100000, 'EquipmentAction', 'Building_GrandPiano'), 19: (140000, 'StreamingResultRank', 'A'),
    20: (200000, 'CommissionClear', 'Commission11'), 21: (220000, '', ''), 22: (250000, 'CommissionClear', 'Commission03'),
    23: (300000, 'StreamingResultRank', 'S'), 24: (350000, 'EquipmentAction', 'Building_Telescope'),
    25: (400000, '', '')}
COND_TEXT = {
    'CommissionClear': lambda p: ['%sをクリア' % texts[p][0], 'finish "%s"' % texts[p][1], '%s 완료' % texts[p][2], '完成%s' % texts[p][3], '完成%s' % texts[p][4]],
    'EquipmentAction': lambda p: {'Desk': ['デスクを使う', 'use a desk', '책상 사용', '使用书桌', '使用書桌'],
                                   'Bed': ['ベッドで休む', 'rest in a bed', '침대에서 휴식', '在床上休息', '在床上休息']}.get(p, None)
                                  or ['%sを使う' % NAMES[p][0], 'use the %s' % NAMES[p][1], '%s 사용' % NAMES[p][2], '使用%s' % NAMES[p][3], '使用%s' % NAMES[p][4]],
    'EquipmentSkill': lambda p: ['%sのスキルを発動' % NAMES[p][0], 'trigger the %s skill' % NAMES[p][1], '%s 스킬 발동' % NAMES[p][2], '发动%s的技能' % NAMES[p][3], '發動%s的技能' % NAMES[p][4]],
    'StreamWithPolicy': lambda p: ['「%s」で配信' % dict((r[0], r[1:]) for r in parse(POLICIES))[p][0],
                                   'stream as "%s"' % dict((r[0], r[1:]) for r in parse(POLICIES))[p][1],
                                   '「%s」(으)로 방송' % dict((r[0], r[1:]) for r in parse(POLICIES))[p][2],
                                   '以“%s”直播' % dict((r[0], r[1:]) for r in parse(POLICIES))[p][3],
                                   '以「%s」直播' % dict((r[0], r[1:]) for r in parse(POLICIES))[p][4]],
    'StreamingResultRank': lambda p: ['ランク%s以上の配信' % p, 'a rank %s stream or better' % p, '랭크 %s 이상 방송' % p, '%s级以上的直播' % p, '%s級以上的直播' % p],
    'StreamWithTrend': lambda p: ['トレンドで配信', 'stream the trend', '트렌드로 방송', '用热门分类直播', '用熱門分類直播'],
}
ep_text = {r[0]: r[1:] for r in parse(EPISODES)}
story_rows = []
for i, ep in enumerate(EPS, 1):
    row = [ep, i, ep + '_title', ep + '_overview', ep + '_release']
    put('StringStoryTitleTable', ep + '_title', ep_text[ep + '_title'])
    put('StringStoryOverviewTable', ep + '_overview', ep_text[ep + '_overview'])
    if i == 1:
        put('StringStoryReleaseConditionTable', ep + '_release',
            ['最初から読める', 'Available from the start', '처음부터 읽을 수 있음', '一开始即可阅读', '一開始即可閱讀'])
    else:
        fans, ctype, param = STORY_COND[i]
        row += [fans, ctype, param]
        prev = 'Ep%02d' % (i - 1)
        # A requirement of 0 fans is no requirement and is not written.
        base = ['%sを読み、ファン%s人' % (ep_text[prev + '_title'][0], format(fans, ',')),
                'Read "%s" and reach %s fans' % (ep_text[prev + '_title'][1], format(fans, ',')),
                '%s 읽기, 팬 %s명' % (ep_text[prev + '_title'][2], format(fans, ',')),
                '读完《%s》，粉丝达到%s' % (ep_text[prev + '_title'][3], format(fans, ',')),
                '讀完《%s》，粉絲達到%s' % (ep_text[prev + '_title'][4], format(fans, ','))] if fans > 0 else [
                '%sを読み' % ep_text[prev + '_title'][0], 'Read "%s"' % ep_text[prev + '_title'][1],
                '%s 읽기' % ep_text[prev + '_title'][2], '读完《%s》' % ep_text[prev + '_title'][3],
                '讀完《%s》' % ep_text[prev + '_title'][4]]
        if ctype:
            extra = COND_TEXT[ctype](param)
            seps = ['、', ', then ', ', ', '，', '，']
            base = [b + s + e for b, s, e in zip(base, seps, extra)]
        put('StringStoryReleaseConditionTable', ep + '_release', base)
    story_rows.append(row)
write_csv('StoryList', ['StoryEpisodeKey', 'Num', 'TitleKey', 'OverviewKey', 'ReleaseConditionKey', 'RequiredFans',
                        'Condition2Type', 'Condition2Param'], story_rows)
# The story script, its texts and the speaker names come from tools/storygen.
for r in parse(TUTORIAL):
    put('StringTutorialScriptTable', r[0], r[1:])
for r in parse(TUTORIAL_TITLES):
    put('StringTutorialTitleTable', r[0], r[1:])
for r in parse(CREDITS):
    # "\\n" in a credits text is a line break.
    put('StringCreditsTable', r[0], [t.replace('\\n', '\n') for t in r[1:]])
for r in parse(UI):
    put('StringUITable', r[0], r[1:])
for r in parse(TITLE_UI):
    put('StringUITable', r[0], r[1:])
for r in parse(OPTIONS_UI):
    put('StringUITable', r[0], r[1:])

# ---------------------------------------------------------------- maps
import gen_maps
gen_maps.write(write_csv, COMM, EQUIP_TILESET)

# ---------------------------------------------------------------- key icons
from texts_keyicons import key_icon_rows
write_json(os.path.join(CONFIG, 'KeyIconDataListSO.json'), {'Data': key_icon_rows()})

# ---------------------------------------------------------------- string tables
for table, entries in sorted(TABLES.items()):
    for li, loc in enumerate(LOCALES):
        obj = {k: v[li] for k, v in entries.items()}
        write_json(os.path.join(ROOT, 'Localization', table, '%s_%s.json' % (table, loc)), obj)
print('tables:', len(TABLES), 'tile sets:', len(TILESETS))
