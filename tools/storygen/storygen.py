#!/usr/bin/env python3
# Writes the story script (StoryScriptList.csv), its texts (StringStoryScriptTable) and the
# speaker names (StringStoryCharaNameTable) from the hand-written episodes in this folder.
# Run by hand after editing: python3 tools/storygen/storygen.py. Output is deterministic and
# committed; the build never runs this.
#
# An episode is a block of lines "head | ja | en | ko | zh-CN | zh-TW". The head holds the
# speaker first and then stage commands; a slot keeps its character and face from line to line,
# while motions and emotes last one line only.
#   speaker        ruvi, mgr, rav, ... (see CAST), "-" for narration in the option box, or "_" for a
#                  line in the dialogue box without a name (nobody on stage is dimmed)
#   L=rav:Smiling  put a character in a slot (L, C, R) with a face;  L=:Sad  change the face only;
#   L=-            empty the slot
#   L!Nod  L!Bounce*2  L!Approach/Fast   a motion for this line (count after *, speed after /)
#   L?_38_Sparkle  an emote icon for this line
#   Lz=BustUp      a zoom (kept by the stage until ResetFade)
#   bg=07  bg=-    show background Background_Story07 / remove the background
#   still=02  still=-   show / remove a still
#   bgm=Story_Main@1.5  bgm=-@2   start (fade-in seconds) / end (fade-out seconds) the music
#   se=Door_Open@0.3    a sound effect ("SE_STORY_" is added to a bare word) after a wait
#   fx=line fx=vig fx=reset        screen effects;  pan=left pan=right pan=reset
import csv, io, json, os, re, sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
ROOT = os.path.join(HERE, '..', '..', 'assets')
PARAMS = os.path.join(ROOT, 'Project', 'Repository', 'Params')
LOC = os.path.join(ROOT, 'Localization')
LOCALES = ['ja', 'en', 'ko', 'zh-CN', 'zh-TW']

# The characters who stand on the stage have portraits; everyone else speaks from off-stage.
STAGE_CAST = ['Chara_Ruvi', 'Chara_Ravurada', 'Chara_Manager', 'Chara_RivalStreamer']

CAST = {
    'myst': 'Chara_MisteryPerson', 'diva': 'Chara_Diva', 'ruvi': 'Chara_Ruvi', 'rav': 'Chara_Ravurada',
    'pro': 'Chara_Producer', 'lum': 'Chara_RivalStreamer', 'mgr': 'Chara_Manager', 'boss': 'Chara_Boss',
    'town': 'Chara_TownPeople', 'oldA': 'Chara_SeniorResidentA', 'oldB': 'Chara_SeniorResidentB',
    'chat': 'Chara_Commentator', 'se': 'Chara_SE', 'pastrav': 'Chara_PastRavurada',
    'pastpro': 'Chara_PastProducer', 'fan': 'Chara_RuviFan', 'two': 'Chara_TwoPeople', 'staff': 'Chara_Staff',
    'aud': 'Chara_Audience', 'sec': 'Chara_Secretary', 'agent': 'Chara_AgencyEmployee',
    'agency': 'Chara_AgencyGroup', 'girl': 'Chara_Girl', 'visitor': 'Chara_MuseumVisitor',
}

# Speaker names, looked up by the stage as "<key>_name".
CHARA_NAMES = [
    ('Chara_None', '', '', '', '', ''),
    ('Chara_MisteryPerson', '謎の人物', 'Mysterious Figure', '수수께끼의 인물', '神秘人物', '神秘人物'),
    ('Chara_Diva', '歌姫', 'The Diva', '디바', '歌姬', '歌姬'),
    ('Chara_Ruvi', 'ルヴィ', 'Ruvi', '루비', '露薇', '露薇'),
    ('Chara_Ravurada', 'ラヴラダ', 'Ravurada', '라브라다', '拉芙拉达', '拉芙拉達'),
    ('Chara_Producer', 'プロデューサー', 'Producer', '프로듀서', '制作人', '製作人'),
    ('Chara_RivalStreamer', 'ルミナ', 'Lumina', '루미나', '露米娜', '露米娜'),
    ('Chara_Manager', 'マネージャー', 'Manager', '매니저', '经纪人', '經紀人'),
    ('Chara_Boss', '町長', 'Mayor', '촌장', '镇长', '鎮長'),
    ('Chara_TownPeople', '町の人', 'Townsperson', '마을 사람', '镇民', '鎮民'),
    ('Chara_SeniorResidentA', '古株の住人A', 'Old-Timer A', '토박이 주민 A', '老居民A', '老居民A'),
    ('Chara_SeniorResidentB', '古株の住人B', 'Old-Timer B', '토박이 주민 B', '老居民B', '老居民B'),
    ('Chara_Commentator', 'コメント', 'Chat', '댓글', '弹幕', '留言'),
    ('Chara_SE', '効果音', 'Sound', '효과음', '音效', '音效'),
    ('Chara_PastRavurada', '若き日のラヴラダ', 'Young Ravurada', '젊은 날의 라브라다', '年轻时的拉芙拉达', '年輕時的拉芙拉達'),
    ('Chara_PastProducer', '若き日のプロデューサー', 'Young Producer', '젊은 날의 프로듀서', '年轻时的制作人', '年輕時的製作人'),
    ('Chara_RuviFan', 'ルヴィのファン', "Ruvi's Fan", '루비의 팬', '露薇的粉丝', '露薇的粉絲'),
    ('Chara_TwoPeople', 'ふたり', 'The Two', '두 사람', '两人', '兩人'),
    ('Chara_Staff', 'スタッフ', 'Staff', '스태프', '工作人员', '工作人員'),
    ('Chara_Audience', '観客', 'Audience', '관객', '观众', '觀眾'),
    ('Chara_Secretary', '秘書', 'Secretary', '비서', '秘书', '秘書'),
    ('Chara_AgencyEmployee', '大手事務所の社員', 'Agency Rep', '대형 사무소 직원', '大型事务所职员', '大型事務所職員'),
    ('Chara_AgencyGroup', '大手事務所の面々', 'Agency Staff', '대형 사무소 사람들', '大型事务所众人', '大型事務所眾人'),
    ('Chara_Girl', '少女', 'Girl', '소녀', '少女', '少女'),
    ('Chara_MuseumVisitor', '来館者', 'Museum Visitor', '관람객', '参观者', '參觀者'),
]

# Where each background is set, so the pictures and the scenes agree.
BACKGROUNDS = {
    1: "Ruvi's office by day", 2: "Ruvi's office at night, the stream lights on", 3: 'the convenience store',
    4: 'the main street', 5: 'the bridge over the river', 6: 'the new street across the river, the arcade',
    7: 'the fountain plaza by day', 8: 'the fountain plaza at dusk', 9: 'the stream as the viewers see it',
    10: 'the shopping street on the hill', 11: 'the avatar shop', 12: 'the voice-training studio',
    13: 'the office in a storm, lights out', 14: 'the mysterious mansion outside', 15: 'the mansion inside',
    16: "the mayor's office", 17: 'the museum building site', 18: 'the office rooftop at sunset',
    19: 'the lakeside', 20: 'the archive room with old tapes', 21: "the big agency's lobby",
    22: 'the café on the main street', 23: 'the skyscraper and its big screen at night',
    24: 'the plaza under the skyscraper, a crowd', 25: 'the office late at night, quiet',
    26: "the museum's tower", 27: 'the stage under the tower, lights and audience',
    28: 'the office full of cardboard boxes', 29: 'the maid café', 30: 'a shared collab studio',
    31: 'the hilltop with the telescope, a starry sky', 32: 'the town at dawn from above',
    33: 'the live venue', 34: 'the town at night from above',
}
STILLS = {1: "Ruvi's very first stream on screen", 2: 'Ravurada singing by the fountain',
          4: 'Ruvi on the big screen of the tower', 5: 'Ruvi singing beneath the museum tower',
          6: 'everyone of the town together in one picture'}

FX = {'line': 'ConcentrationLine', 'vig': 'Vignette', 'reset': 'ResetToDefault'}
PAN = {'left': 'SlowPanLeft', 'right': 'SlowPanRight', 'reset': 'ResetToDefault'}
SLOTS = ['L', 'C', 'R']
FACING = {'L': 'Left', 'C': 'Left', 'R': 'Right'}

HEADER = ['ScriptKey', 'StoryEpisodeKey']
for side in ('Left', 'Center', 'Right'):
    HEADER += [side + f for f in ('Chara', 'Direction', 'Face', 'Animation', 'AnimationSpeed',
                                  'AnimationCount', 'Zoom', 'EmoteIcon')]
HEADER += ['BGMPlay', 'BGMFadeTime', 'BGMName', 'SeKey', 'SeWaitTime', 'VoiceKey', 'VoiceWaitTime',
           'BackgroundDisplay', 'BackgroundKey', 'BackgroundMotion', 'StillDisplay', 'StillKey', 'ScreenEffect',
           'TextDisplay', 'Speaker']

TOKEN = re.compile(r'^(?:(?P<slot>[LCR])(?P<op>=|!|\?|z=)(?P<arg>.*)|(?P<cmd>bg|still|bgm|se|fx|pan)=(?P<val>.*))$')


def num(x):
    return ('%g' % x) if x else '0'


def compile_episode(ep, block, first_number=1):
    rows, texts = [], {}
    slot = {s: {'chara': '', 'face': 'Normal'} for s in SLOTS}
    n = first_number
    for raw in block.strip('\n').split('\n'):
        if not raw.strip():
            continue
        parts = [p.strip() for p in raw.split('|')]
        assert len(parts) == 6, (ep, raw)
        head, t = parts[0].split(), parts[1:]
        assert all(t), (ep, raw)
        speakers = [h for h in head if not TOKEN.match(h)]
        assert len(speakers) == 1, (ep, raw)
        speaker = speakers[0]
        head = [speaker] + [h for h in head if TOKEN.match(h)]
        line = {s: {'anim': 'None', 'speed': 'Normal', 'count': 0, 'zoom': 'None', 'emote': 'None'} for s in SLOTS}
        bgm = ('NoChange', 0, '')
        se = ('SE_None', 0)
        bg, bgkey, still, stillkey, fx, pan = 'NoChange', '', 'NoChange', '', 'None', 'None'
        for tok in head[1:]:
            m = TOKEN.match(tok)
            assert m, (ep, tok)
            if m.group('slot'):
                s, op, arg = m.group('slot'), m.group('op'), m.group('arg')
                if op == '=':
                    if arg == '-':
                        slot[s] = {'chara': '', 'face': 'Normal'}
                    else:
                        who, _, face = arg.partition(':')
                        if who:
                            slot[s]['chara'] = CAST[who]
                            assert CAST[who] in STAGE_CAST, (ep, who)
                        slot[s]['face'] = face or ('Normal' if who else slot[s]['face'])
                elif op == '!':
                    anim, _, speed = arg.partition('/')
                    anim, _, count = anim.partition('*')
                    line[s].update(anim=anim, speed=speed or 'Normal', count=int(count or 1))
                elif op == '?':
                    line[s]['emote'] = arg
                else:
                    line[s]['zoom'] = arg
            else:
                cmd, val = m.group('cmd'), m.group('val')
                if cmd == 'bg':
                    bg, bgkey = ('DeleteBackground', '') if val == '-' else ('ViewBackground', 'Background_Story%02d' % int(val))
                elif cmd == 'still':
                    still, stillkey = ('RemoveStill', '') if val == '-' else ('ShowStill', 'Still_Story%02d' % int(val))
                elif cmd == 'bgm':
                    name, _, fade = val.partition('@')
                    fade = float(fade or 0)
                    bgm = ('BgmEnd', fade, '') if name == '-' else ('BgmStart', fade, name if name.startswith(('BGM_', 'OP_')) else 'BGM_' + name)
                elif cmd == 'se':
                    name, _, wait = val.partition('@')
                    se = (name if name.startswith('SE_') else 'SE_STORY_' + name, float(wait or 0))
                elif cmd == 'fx':
                    fx = FX[val]
                else:
                    pan = PAN[val]
        key = '%s_%d' % (ep, n)
        n += 1
        cells = [key, ep]
        for s in SLOTS:
            st, ln = slot[s], line[s]
            if not st['chara']:
                assert ln['anim'] == 'None' and ln['emote'] == 'None' and ln['zoom'] == 'None', (key, s)
            cells += [st['chara'], FACING[s], st['face'] if st['chara'] else 'Normal', ln['anim'], ln['speed'],
                      ln['count'], ln['zoom'], ln['emote']]
        spk = 'Chara_None' if speaker in ('-', '_') else CAST[speaker]
        cells += [bgm[0], num(bgm[1]), bgm[2], se[0], num(se[1]), '', 0, bg, bgkey, pan, still, stillkey, fx,
                  'Choice' if speaker == '-' else 'Message', spk]
        rows.append(cells)
        texts[key] = t
    return rows, texts


def write_json(path, obj):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as f:
        json.dump(obj, f, ensure_ascii=False, indent=1)
        f.write('\n')


def main():
    import episodes
    rows, texts = [], {}
    for ep, block, first in episodes.ALL:
        r, t = compile_episode(ep, block, first)
        assert not set(t) & set(texts), ep
        rows += r
        texts.update(t)
    with open(os.path.join(PARAMS, 'StoryScriptList.csv'), 'w', encoding='utf-8', newline='') as f:
        for r in [HEADER] + rows:
            cells = [str(c) for c in r]
            for c in cells:
                assert ',' not in c and '"' not in c, c
            f.write(','.join(cells) + '\n')
    for i, loc in enumerate(LOCALES):
        write_json(os.path.join(LOC, 'StringStoryScriptTable', 'StringStoryScriptTable_%s.json' % loc),
                   {k: v[i] for k, v in texts.items()})
        write_json(os.path.join(LOC, 'StringStoryCharaNameTable', 'StringStoryCharaNameTable_%s.json' % loc),
                   {r[0] + '_name': r[1 + i] for r in CHARA_NAMES})
    print('lines:', len(rows))


if __name__ == '__main__':
    main()
