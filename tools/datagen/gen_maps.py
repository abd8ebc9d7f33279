# World and office map tables for gen_content.py. The town is four 20 x 20 areas; buildings sit on
# a grid of slots five cells apart so that free ground always runs between them (roads are not walkable).
SIZE = {'Building_Path': 1, 'Building_House': 1, 'Building_BlackRoofHouse': 1, 'Building_Shack': 1,
    'Building_RedPansy': 1, 'Building_BluePansy': 1, 'Building_PurplePansy': 1, 'Building_WhiteTulip': 1,
    'Building_PurpleTulip': 1, 'Building_YellowTulip': 1, 'Building_LiveVenue': 3,
    'Building_DivaMuseum_None_Tower': 3, 'Building_LargeScaleWheatFarmWithTractor': 3,
    'Building_CowGrazing': 3, 'Building_HerculesBase': 3}
OFFSET = {1: (0, 0), 2: (20, 0), 3: (0, 20), 4: (20, 20)}
SLOTS = [1, 6, 11, 16]
# (area, slot column, slot row, building, direction, appear episode)
PLACEMENT = [
    (1, 0, 0, 'Building_PlayerBase', 'BR', ''), (1, 1, 1, 'Building_LiveVenue', 'BL', ''),
    (1, 2, 0, 'Building_FountainPlaza', 'BR', ''), (1, 3, 0, 'Building_ConvenienceStore', 'BR', ''),
    (1, 0, 1, 'Building_House', 'BR', ''), (1, 0, 2, 'Building_House', 'BL', 'Ep01'),
    (1, 3, 1, 'Building_Greengrocer', 'BR', ''), (1, 2, 2, 'Building_MaidCafe', 'BR', 'Ep02'),
    (1, 3, 2, 'Building_BlackRoofHouse', 'BR', 'Ep02'), (1, 0, 3, 'Building_Shack', 'BR', 'Ep02'),
    (1, 1, 3, 'Building_CabbageField', 'BR', ''), (1, 2, 3, 'Building_RedPansy', 'BR', ''),
    (1, 3, 3, 'Building_YellowTulip', 'BR', ''), (1, 2, 1, 'Building_WhiteTulip', 'BR', ''),
    (1, 1, 0, 'Building_Forest', 'BR', ''),
    (2, 0, 0, 'Building_GameCenter', 'BR', 'Ep03'), (2, 1, 0, 'Building_HardwareShop', 'BR', 'Ep03'),
    (2, 2, 0, 'Building_MovieTheater', 'BR', 'Ep03'), (2, 3, 0, 'Building_House', 'BR', 'Ep03'),
    (2, 0, 1, 'Building_CyberApartment', 'BR', 'Ep03'), (2, 1, 1, 'Building_WoodYard', 'BR', 'Ep04'),
    (2, 3, 1, 'Building_Windmill', 'BR', 'Ep04'), (2, 0, 2, 'Building_BluePansy', 'BR', 'Ep03'),
    (2, 1, 3, 'Building_LargeScaleWheatFarmWithTractor', 'BR', 'Ep06'), (2, 3, 2, 'Building_House', 'BL', 'Ep06'),
    (2, 3, 3, 'Building_SauerkrautShop', 'BR', 'Ep07'),
    (3, 0, 0, 'Building_AvatarShop', 'BR', 'Ep08'), (3, 1, 0, 'Building_VoiceTrainingStudio', 'BR', 'Ep08'),
    (3, 2, 0, 'Building_FullCourseKitchen', 'BR', 'Ep08'), (3, 3, 0, 'Building_BlackRoofHouse', 'BR', 'Ep08'),
    (3, 0, 1, 'Building_CyberApartment', 'BR', 'Ep09'), (3, 1, 1, 'Building_IronMining', 'BR', 'Ep09'),
    (3, 2, 1, 'Building_DivaMuseum_None_Tower', 'BR', 'Ep12'), (3, 0, 2, 'Building_PurplePansy', 'BR', 'Ep08'),
    (3, 3, 2, 'Building_Shack', 'BR', 'Ep10'), (3, 0, 3, 'Building_CowGrazing', 'BR', 'Ep11'),
    (3, 2, 3, 'Building_HerculesBase', 'BR', 'Ep11'), (3, 3, 3, 'Building_PurpleTulip', 'BR', 'Ep08'),
    (4, 0, 0, 'Building_AristocraticStore', 'BR', 'Ep14'), (4, 1, 0, 'Building_MysteriousHouse', 'BR', 'Ep11'),
    (4, 2, 0, 'Building_SalmonFarm', 'BR', 'Ep14'), (4, 3, 0, 'Building_House', 'BR', 'Ep14'),
    (4, 0, 1, 'Building_Apartment', 'BR', 'Ep14'), (4, 3, 1, 'Building_Skyscraper', 'BR', 'Ep18'),
    (4, 0, 2, 'Building_CyberApartment', 'BR', 'Ep16'), (4, 3, 3, 'Building_House', 'BL', 'Ep17'),
    (4, 0, 3, 'Building_Forest', 'BR', 'Ep14'),
]
WATER = [(2, 2, 2, 'River'), (4, 1, 2, 'DeepBlue'), (4, 2, 2, 'DeepBlue')]

def write(write_csv, commissions, equip_tileset):
    cells = {}
    for x in range(40):
        for y in range(40):
            area = 1 + (1 if x >= 20 else 0) + (2 if y >= 20 else 0)
            cells[(x, y)] = ['Area%02d_Grass' % area, '', '', '', '']
    # soil lines give the town its streets; short road pieces with gaps stay off the walking lines
    for (x, y), c in cells.items():
        area = int(c[0][4:6])
        lx, ly = x - OFFSET[area][0], y - OFFSET[area][1]
        if lx % 5 == 0 or ly % 5 == 0:
            c[0] = 'Area%02d_Soil' % area
        if ly % 5 == 0 and lx % 5 in (2, 3) and not (area == 1 and 5 <= lx <= 15 and 5 <= ly <= 15):
            c[1], c[2] = 'Building_Path', 'BR'
    for area, sc, sr, kind in WATER:
        ox, oy = OFFSET[area][0] + SLOTS[sc], OFFSET[area][1] + SLOTS[sr]
        for dx in range(3):
            for dy in range(3):
                t = kind if (dx, dy) == (1, 1) or kind == 'River' else 'LightBlue'
                cells[(ox + dx, oy + dy)][0] = 'Area%02d_%s' % (area, t)
    covered = set()
    for area, sc, sr, b, d, ep in PLACEMENT:
        x, y = OFFSET[area][0] + SLOTS[sc], OFFSET[area][1] + SLOTS[sr]
        s = SIZE.get(b, 2)
        for dx in range(s):
            for dy in range(s):
                assert cells[(x + dx, y + dy)][1] == '', (b, x, y)
        cells[(x, y)][1:3] = [b, d]
        cells[(x, y)][4] = ep
        covered.update((x + dx, y + dy) for dx in range(s) for dy in range(s))
        if b == 'Building_LiveVenue':
            # the live floor: the empty slot in front of the venue and the lines between
            for fx in range(x, x + 3):
                for fy in range(y + 3, y + 8):
                    cells[(fx, fy)][0] = 'Area01_LiveFloor%02d' % (1 + (fx + fy) % 3)
    named = {}
    free = [p for p in sorted(cells) if cells[p][1] == '' and p not in covered and 'LiveFloor' not in cells[p][0]
            and 'River' not in cells[p][0]]
    gx = [(OFFSET[1][0] + SLOTS[c] - 1, OFFSET[1][1] + SLOTS[r] + 1) for c, r in
          [(0, 0), (1, 0), (2, 0), (3, 0), (0, 1), (3, 1), (0, 2), (2, 2), (3, 2)]]
    for i, p in enumerate(gx, 1):
        named[p] = 'G%d' % i
    for n in range(1, 10):
        area = 1 + (n - 1) % 4
        for k in range(1, 6):
            p = (OFFSET[area][0] + [4, 9, 14, 19, 0][k - 1], OFFSET[area][1] + 4 + 5 * ((n - 1) // 4))
            assert p in free and p not in named, (p, cells[p])
            named[p] = 'S%d_%d' % (n, k)
    for p, name in named.items():
        assert cells[p][1] == '', (p, name)
        cells[p][3] = name
    placed = {b for _, _, _, b, _, _ in PLACEMENT}
    for c in commissions:
        assert c[1] in placed, c[1]
    rows = [[x, y] + cells[(x, y)] for (x, y) in sorted(cells, key=lambda p: (p[1], p[0]))]
    write_csv('Map_World', ['X', 'Y', 'TerrainName', 'BuildingName', 'BuildingDirection', 'MapPositionName',
                            'AppearEpisode'], rows)
    # office: floor 1..12 x 1..12, left wall along y = 13, right wall along x = 13, entrance at (6, 0)
    office = {}
    for x in range(0, 14):
        for y in range(0, 14):
            if x == 13 and y == 13:
                continue
            if y == 13:
                t = 'Office_Wall_L_Window%02d' % (1 + x % 3) if x in (3, 6, 9) else 'Office_Wall_L'
            elif x == 13:
                t = 'Office_Wall_R_Window%02d' % (1 + y % 3) if y in (4, 8) else 'Office_Wall_R'
            elif x == 0 or y == 0:
                if (x, y) != (6, 0):
                    continue
                t = 'Office_Entrance'
            else:
                t = 'Office_Floor'
            office[(x, y)] = [t, '', '', '', '']
    def place(b, x, y, d='BR'):
        office[(x, y)][1:3] = [b, d]
    place('Building_SimpleDesk', 6, 8)
    place('Building_SimpleFuton', 2, 2)
    for lvl, b in ((2, 'Building_StackOfCardboardBoxes02'), (3, 'Building_StackOfCardboardBoxes03'),
                   (4, 'Building_StackOfCardboardBoxes04')):
        ox, oy = {2: (9, 1), 3: (9, 9), 4: (1, 9)}[lvl]
        for dx in (0, 2):
            for dy in (0, 2):
                place(b, ox + dx, oy + dy)
    office[(6, 1)][3] = 'G1'
    office[(6, 6)][3] = 'G2'
    orows = [[x, y] + office[(x, y)] for (x, y) in sorted(office, key=lambda p: (p[1], p[0]))]
    write_csv('Map_Office', ['X', 'Y', 'TerrainName', 'BuildingName', 'BuildingDirection', 'MapPositionName',
                             'AppearEpisode'], orows)
