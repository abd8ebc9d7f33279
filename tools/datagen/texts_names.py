# Display names used by the content generator: one line per key,
# fields "key|ja|en|ko|zh-CN|zh-TW". Hand-written; edit here, then rerun gen_content.py.

BUILDING_NAMES = """
Building_Path|道|Road|길|道路|道路
Building_LiveVenue_Ryv|ルヴィのライブ会場|Ruvi's Live Stage|루비의 라이브 무대|露薇的演出舞台|露薇的演出舞台
Building_PlayerBase|ルヴィの事務所|Ruvi's Office|루비의 사무소|露薇的事务所|露薇的事務所
Building_FountainPlaza|噴水広場|Fountain Plaza|분수 광장|喷泉广场|噴水廣場
Building_MovieTheater|映画館|Movie Theater|영화관|电影院|電影院
Building_GameCenter|ゲームセンター|Arcade|오락실|游戏厅|遊樂場
Building_HardwareShop|パーツショップ|Hardware Shop|부품 가게|电脑配件店|電腦配件行
Building_AvatarShop|アバターショップ|Avatar Shop|아바타 숍|虚拟形象店|虛擬形象店
Building_VoiceTrainingStudio|ボイストレーニングスタジオ|Voice Training Studio|보이스 트레이닝 스튜디오|声乐训练室|聲樂訓練室
Building_ConvenienceStore|コンビニ|Convenience Store|편의점|便利店|便利商店
Building_FullCourseKitchen|フルコース食堂|Full-Course Diner|풀코스 식당|全套餐食堂|全套餐食堂
Building_MaidCafe|メイド喫茶|Maid Café|메이드 카페|女仆咖啡厅|女僕咖啡廳
Building_DivaMuseum_None_Tower|歌姫ミュージアム|Diva Museum|디바 뮤지엄|歌姬博物馆|歌姬博物館
Building_DivaMuseum_Has_Tower|歌姫ミュージアム（塔）|Diva Museum (Tower)|디바 뮤지엄(탑)|歌姬博物馆（塔）|歌姬博物館（塔）
Building_MysteriousHouse|ふしぎな館|Curious Mansion|수상한 저택|奇妙的洋馆|奇妙的洋館
Building_House|家|House|집|民居|民宅
Building_CyberApartment|サイバーアパート|Cyber Apartments|사이버 아파트|赛博公寓|賽博公寓
Building_BlackRoofHouse|黒屋根の家|Black-Roof House|검은 지붕 집|黑顶小屋|黑頂小屋
Building_Shack|小屋|Shack|오두막|小棚屋|小棚屋
Building_Skyscraper|高層ビル|Skyscraper|고층 빌딩|摩天大楼|摩天大樓
Building_RedPansy|赤いパンジー|Red Pansies|빨간 팬지|红色三色堇|紅色三色堇
Building_BluePansy|青いパンジー|Blue Pansies|파란 팬지|蓝色三色堇|藍色三色堇
Building_PurplePansy|紫のパンジー|Purple Pansies|보라 팬지|紫色三色堇|紫色三色堇
Building_WhiteTulip|白いチューリップ|White Tulips|하얀 튤립|白色郁金香|白色鬱金香
Building_PurpleTulip|紫のチューリップ|Purple Tulips|보라 튤립|紫色郁金香|紫色鬱金香
Building_YellowTulip|黄色いチューリップ|Yellow Tulips|노란 튤립|黄色郁金香|黃色鬱金香
Building_CabbageField|キャベツ畑|Cabbage Patch|양배추 밭|卷心菜田|高麗菜田
Building_LargeScaleWheatFarmWithTractor|大きな麦畑|Big Wheat Farm|큰 밀밭|大麦田|大麥田
Building_Forest|森|Woods|숲|树林|樹林
Building_WoodYard|木材置き場|Lumber Yard|목재 야적장|木材场|木材場
Building_Windmill|風車|Windmill|풍차|风车|風車
Building_SalmonFarm|サーモン養殖場|Salmon Farm|연어 양식장|三文鱼养殖场|鮭魚養殖場
Building_IronMining|鉱山|Iron Mine|광산|矿山|礦山
Building_HerculesBase|カブトムシ基地|Beetle Base|장수풍뎅이 기지|独角仙基地|獨角仙基地
Building_AristocraticStore|高級ブティック|Grand Boutique|고급 부티크|高级精品店|高級精品店
Building_CowGrazing|牧場|Pasture|목장|牧场|牧場
Building_SauerkrautShop|漬物屋|Pickle Shop|절임 가게|腌菜铺|醃菜鋪
Building_Greengrocer|八百屋|Greengrocer|채소 가게|蔬果店|蔬果店
Building_SimpleFuton|せんべい布団|Thin Futon|얇은 이불|简易被褥|簡易被褥
Building_CyberBed|サイバーベッド|Cyber Bed|사이버 침대|赛博床|賽博床
Building_LuxuryBed|天蓋つきベッド|Canopy Bed|캐노피 침대|豪华床|豪華床
Building_SimpleDesk|シンプルなデスク|Simple Desk|심플한 책상|简约书桌|簡約書桌
Building_CyberDesk|サイバーデスク|Cyber Desk|사이버 책상|赛博书桌|賽博書桌
Building_LuxuryDesk|高級デスク|Luxury Desk|고급 책상|豪华书桌|豪華書桌
Building_Bookshelf|本棚|Bookshelf|책장|书架|書架
Building_LuxuryMagazineRack|高級マガジンラック|Fancy Magazine Rack|고급 잡지꽂이|高级杂志架|高級雜誌架
Building_Canvas|キャンバス|Canvas|캔버스|画布|畫布
Building_MasterpieceCanvas|名画のキャンバス|Masterpiece Canvas|명화 캔버스|名画画布|名畫畫布
Building_FightingGameCabinet|格闘ゲーム筐体|Fighting Game Cabinet|대전 격투 게임기|格斗游戏机台|格鬥遊戲機台
Building_ActionGameCabinet|アクションゲーム筐体|Action Game Cabinet|액션 게임기|动作游戏机台|動作遊戲機台
Building_TV|テレビ|TV|TV|电视|電視
Building_LargeTV|大型テレビ|Big-Screen TV|대형 TV|大屏电视|大螢幕電視
Building_WesternPartition|洋風パーティション|Folding Screen|서양식 칸막이|西式屏风|西式屏風
Building_JapanesePartition|和風ついたて|Paper Screen|일본식 칸막이|和风屏风|和風屏風
Building_Mirror|姿見|Full-Length Mirror|전신 거울|穿衣镜|穿衣鏡
Building_TeddyBear|クマのぬいぐるみ|Teddy Bear|곰 인형|泰迪熊|泰迪熊
Building_HangerRack|ハンガーラック|Clothes Rack|행거|衣架|衣架
Building_Roulette|ルーレット|Roulette Wheel|룰렛|轮盘|輪盤
Building_AnalogClock|柱時計|Grandfather Clock|괘종시계|落地钟|落地鐘
Building_Telescope|望遠鏡|Telescope|망원경|望远镜|望遠鏡
Building_Keyboard|キーボード|Keyboard|키보드|电子琴|電子琴
Building_GrandPiano|グランドピアノ|Grand Piano|그랜드 피아노|三角钢琴|平台鋼琴
Building_DivaDoll|歌姫人形|Diva Doll|디바 인형|歌姬人偶|歌姬人偶
Building_Aquarium|水槽|Aquarium|수조|鱼缸|魚缸
Building_Cactus|サボテン|Cactus|선인장|仙人掌|仙人掌
Building_StarShapedLamp|星形ランプ|Star Lamp|별 모양 램프|星形台灯|星形檯燈
Building_IHKitchen|IHキッチン|Induction Kitchen|인덕션 주방|电磁炉厨房|電磁爐廚房
Building_Refrigerator|冷蔵庫|Refrigerator|냉장고|冰箱|冰箱
Building_BlueSofa|青いソファ|Blue Sofa|파란 소파|蓝色沙发|藍色沙發
Building_WhiteSofa|白いソファ|White Sofa|하얀 소파|白色沙发|白色沙發
Building_Sofa|ソファ|Sofa|소파|沙发|沙發
Building_LuckyCat|招き猫|Lucky Cat|복고양이|招财猫|招財貓
Building_SilverSword|銀の剣|Silver Sword|은검|银之剑|銀之劍
Building_GoldSword|金の剣|Gold Sword|금검|金之剑|金之劍
Building_ForPlanning|企画ボード|Planning Board|기획 보드|企划白板|企劃白板
Building_StackOfCardboardBoxes02|段ボールの山|Pile of Boxes|상자 더미|纸箱堆|紙箱堆
Building_StackOfCardboardBoxes03|段ボールの山|Pile of Boxes|상자 더미|纸箱堆|紙箱堆
Building_StackOfCardboardBoxes04|段ボールの山|Pile of Boxes|상자 더미|纸箱堆|紙箱堆
Building_LiveVenue|ライブ会場|Live Venue|라이브 공연장|演出会场|演出會場
Building_VTuberStyleDesk|配信者デスク|Streamer Desk|방송인 책상|主播书桌|主播書桌
Building_GamingLED|ゲーミングLED|Gaming LEDs|게이밍 LED|电竞灯带|電競燈條
Building_StackOfCardboardBoxes|段ボール|Cardboard Boxes|종이 상자|纸箱|紙箱
Building_Apartment|ソルヴァーン荘|Solvane House|솔반 하우스|索尔万公寓|索爾萬公寓
Building_Solvanes_MascotDoll|ソルヴァーンのマスコット人形|Solvane Mascot Doll|솔반 마스코트 인형|索尔万吉祥物玩偶|索爾萬吉祥物玩偶
Building_SolvanesMonitor|ソルヴァーンのモニター|Solvane Monitor|솔반 모니터|索尔万显示器|索爾萬顯示器
"""

# Short descriptions of the office equipment, by building name.
EQUIPMENT_DESCRIPTIONS = """
Building_SimpleFuton|薄いけれど、眠れればそれでいい。|Thin, but sleep is sleep.|얇지만 잘 수만 있으면 충분하다.|虽然很薄，能睡就行。|雖然很薄，能睡就行。
Building_CyberBed|光るフレームのベッド。よく眠れる。|A bed with a glowing frame. Deep sleep guaranteed.|빛나는 프레임의 침대. 푹 잘 수 있다.|带发光床架的床，睡得很香。|帶發光床架的床，睡得很香。
Building_LuxuryBed|天蓋つきの寝床。心まで休まる。|A canopy bed that rests the heart as well.|캐노피 침대. 마음까지 쉬어진다.|带帐幔的床，连心都能放松。|帶帳幔的床，連心都能放鬆。
Building_SimpleDesk|配信を始めるための最初の机。|The first desk for a new streamer.|방송을 시작하기 위한 첫 책상.|开始直播的第一张桌子。|開始直播的第一張桌子。
Building_CyberDesk|モニター三枚。企画がはかどる。|Three monitors. Plans come together faster.|모니터 세 대. 기획이 술술 풀린다.|三台显示器，企划效率倍增。|三台螢幕，企劃效率倍增。
Building_LuxuryDesk|一流配信者の仕事机。|A desk fit for a top streamer.|일류 방송인의 작업 책상.|一流主播的工作台。|一流主播的工作台。
Building_Bookshelf|読書で話題の引き出しを増やそう。|Read up to have more to talk about.|독서로 이야깃거리를 늘리자.|多读书，话题更丰富。|多讀書，話題更豐富。
Building_LuxuryMagazineRack|流行の雑誌がそろっている。|Stocked with the latest magazines.|최신 잡지가 가득하다.|摆满了流行杂志。|擺滿了流行雜誌。
Building_Canvas|絵を描くと企画のアイデアが湧く。|Painting sparks ideas for new shows.|그림을 그리면 기획 아이디어가 떠오른다.|画画能激发企划灵感。|畫畫能激發企劃靈感。
Building_MasterpieceCanvas|名画の模写に挑める大きなキャンバス。|A large canvas for copying the masters.|명화를 따라 그릴 수 있는 큰 캔버스.|可以临摹名画的大画布。|可以臨摹名畫的大畫布。
Building_FightingGameCabinet|対戦の勘を磨く筐体。|Keeps your versus instincts sharp.|대전 감각을 갈고닦는 기계.|磨练对战手感的机台。|磨練對戰手感的機台。
Building_ActionGameCabinet|反射神経を鍛えるアクションゲーム。|An action game that trains your reflexes.|반사 신경을 단련하는 액션 게임.|锻炼反应能力的动作游戏。|鍛鍊反應能力的動作遊戲。
Building_TV|流行をチェックしてトーク力アップ。|Keep up with trends to talk better.|유행을 체크해서 토크력 업.|了解潮流，提升聊天能力。|了解潮流，提升聊天能力。
Building_LargeTV|大画面で映画もゲームも楽しめる。|Films and games on a huge screen.|큰 화면으로 영화도 게임도 즐길 수 있다.|大屏幕上看电影玩游戏。|大螢幕上看電影玩遊戲。
Building_WesternPartition|部屋を区切る洋風の衝立。|A folding screen in western style.|방을 나누는 서양식 칸막이.|分隔房间的西式屏风。|分隔房間的西式屏風。
Building_JapanesePartition|和の雰囲気を添えるついたて。|A paper screen with a calm touch.|차분한 분위기의 일본식 칸막이.|增添和风气息的屏风。|增添和風氣息的屏風。
Building_Mirror|表情の練習に欠かせない。|Essential for practising expressions.|표정 연습에 꼭 필요하다.|练习表情必不可少。|練習表情必不可少。
Building_TeddyBear|話しかけると少し落ち着く。|Talking to it calms the nerves.|말을 걸면 조금 진정된다.|跟它说话会平静一些。|跟它說話會平靜一些。
Building_HangerRack|衣装をずらりと並べられる。|Room for every stage outfit.|의상을 줄줄이 걸 수 있다.|能挂满演出服。|能掛滿演出服。
Building_Roulette|企画の罰ゲームを決めるのに便利。|Handy for picking penalty games.|벌칙 게임을 정할 때 편리하다.|决定惩罚游戏的好帮手。|決定懲罰遊戲的好幫手。
Building_AnalogClock|時を刻む音で集中できる。|Its ticking helps you focus.|째깍거리는 소리에 집중이 잘 된다.|滴答声让人专注。|滴答聲讓人專注。
Building_Telescope|星を眺めて話のネタ探し。|Stargazing for conversation topics.|별을 보며 이야깃거리 찾기.|看星星找话题。|看星星找話題。
Building_Keyboard|歌の練習にちょうどいい。|Just right for singing practice.|노래 연습에 딱 좋다.|正适合练歌。|正適合練歌。
Building_GrandPiano|本格的な演奏で歌声が磨かれる。|Real performances polish the voice.|본격적인 연주로 노래 실력이 닦인다.|正式演奏让歌声更动听。|正式演奏讓歌聲更動聽。
Building_DivaDoll|憧れの歌姫をかたどった人形。|A doll modelled on a beloved diva.|동경하는 디바를 본뜬 인형.|以憧憬的歌姬为原型的人偶。|以憧憬的歌姬為原型的人偶。
Building_Aquarium|泳ぐ魚を見ていると癒される。|Watching the fish is soothing.|헤엄치는 물고기를 보면 힐링된다.|看着游动的鱼很治愈。|看著游動的魚很療癒。
Building_Cactus|手のかからない同居人。|A roommate who needs little care.|손이 많이 가지 않는 동거인.|不费心的室友。|不費心的室友。
Building_StarShapedLamp|部屋をやさしく照らす。|Lights the room softly.|방을 은은하게 비춘다.|柔和地照亮房间。|柔和地照亮房間。
Building_IHKitchen|料理配信もこれでばっちり。|Ready for cooking streams.|요리 방송도 문제없다.|做料理直播也没问题。|做料理直播也沒問題。
Building_Refrigerator|飲み物を冷やしておける。|Keeps the drinks cold.|음료를 차갑게 보관할 수 있다.|可以冰饮料。|可以冰飲料。
Building_BlueSofa|落ち着いた青のソファ。|A calm blue sofa.|차분한 파란 소파.|沉稳的蓝色沙发。|沉穩的藍色沙發。
Building_WhiteSofa|清潔感のある白いソファ。|A crisp white sofa.|깔끔한 하얀 소파.|干净的白色沙发。|乾淨的白色沙發。
Building_Sofa|ふかふかのソファ。|A squashy sofa.|푹신한 소파.|软绵绵的沙发。|軟綿綿的沙發。
Building_LuckyCat|お金を招くと言われている。|Said to beckon good fortune.|돈을 부른다고 한다.|据说能招财。|據說能招財。
Building_SilverSword|飾るだけで気合いが入る。|Just hanging it up fires you up.|걸어만 두어도 기합이 들어간다.|挂着就能提起干劲。|掛著就能提起幹勁。
Building_GoldSword|輝く剣。ゲーム配信の験担ぎ。|A shining sword, a lucky charm for game streams.|빛나는 검. 게임 방송의 부적.|闪耀的剑，游戏直播的护身符。|閃耀的劍，遊戲直播的護身符。
Building_ForPlanning|企画会議に使うホワイトボード。|A whiteboard for planning meetings.|기획 회의용 화이트보드.|企划会议用的白板。|企劃會議用的白板。
Building_VTuberStyleDesk|本格配信用のデスク。|A desk made for serious streaming.|본격 방송용 책상.|专业直播用书桌。|專業直播用書桌。
Building_GamingLED|部屋を七色に染める。|Bathes the room in seven colours.|방을 일곱 빛깔로 물들인다.|把房间染成七彩。|把房間染成七彩。
Building_Solvanes_MascotDoll|ソルヴァーン荘の仲間からの贈り物。|A gift from the friends at Solvane House.|솔반 하우스 친구들의 선물.|来自索尔万公寓伙伴的礼物。|來自索爾萬公寓夥伴的禮物。
Building_SolvanesMonitor|ソルヴァーン荘の仲間の配信が映る。|Shows the streams of the Solvane House crew.|솔반 하우스 친구들의 방송이 나온다.|播放索尔万公寓伙伴的直播。|播放索爾萬公寓夥伴的直播。
"""
