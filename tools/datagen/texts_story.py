# Story texts for the content generator ("key|ja|en|ko|zh-CN|zh-TW"). Hand-written.

# Episode titles and overviews: EpNN_title / EpNN_overview.
EPISODES = """
Ep01_title|はじまりの配信|The First Stream|첫 방송|第一次直播|第一次直播
Ep01_overview|小さな事務所で、ルヴィの配信者生活が幕を開ける。|In a tiny office, Ruvi's life as a streamer begins.|작은 사무소에서 루비의 방송인 생활이 시작된다.|在小小的事务所里，露薇的主播生活拉开序幕。|在小小的事務所裡，露薇的主播生活拉開序幕。
Ep02_title|町の頼みごと|A Favour for the Town|마을의 부탁|小镇的委托|小鎮的委託
Ep02_overview|初めての案件を終えたルヴィに、町の人が声をかける。|After her first job, the townsfolk start to notice Ruvi.|첫 의뢰를 마친 루비에게 마을 사람들이 말을 건다.|完成第一份委托后，镇上的人开始注意露薇。|完成第一份委託後，鎮上的人開始注意露薇。
Ep03_title|川の向こうへ|Across the River|강 건너로|河的对岸|河的對岸
Ep03_overview|配信の噂が隣の地区まで届き、新しい通りが開ける。|Word of her streams reaches the next district, and a new street opens.|방송 소문이 옆 지구까지 퍼지고 새 거리가 열린다.|直播的传闻传到邻区，新的街道开放了。|直播的傳聞傳到鄰區，新的街道開放了。
Ep04_title|台本のある夜|A Night with a Script|대본이 있는 밤|有剧本的夜晚|有劇本的夜晚
Ep04_overview|マネージャーと一緒に、初めて台本つきの配信に挑む。|With her manager, Ruvi tries a scripted stream for the first time.|매니저와 함께 처음으로 대본 방송에 도전한다.|与经纪人一起，第一次挑战有剧本的直播。|與經紀人一起，第一次挑戰有劇本的直播。
Ep05_title|噴水のそばの先輩|The Senior by the Fountain|분수 옆의 선배|喷泉旁的前辈|噴泉旁的前輩
Ep05_overview|広場で歌うラヴラダと出会い、ルヴィは憧れを思い出す。|Meeting Ravurada singing in the plaza, Ruvi remembers her dream.|광장에서 노래하는 라브라다를 만나 루비는 꿈을 떠올린다.|在广场遇见唱歌的拉芙拉达，露薇想起了梦想。|在廣場遇見唱歌的拉芙拉達，露薇想起了夢想。
Ep06_title|はじめてのランクアップ|First Rank-Up|첫 랭크 업|第一次升级|第一次升級
Ep06_overview|視聴者が一気に増えた配信のあと、ルヴィは少し怖くなる。|After a stream that drew a big crowd, Ruvi feels a little afraid.|시청자가 확 늘어난 방송 후, 루비는 조금 두려워진다.|观众暴增的直播之后，露薇有点害怕。|觀眾暴增的直播之後，露薇有點害怕。
Ep07_title|ライバル現る|A Rival Appears|라이벌 등장|对手登场|對手登場
Ep07_overview|ランキング上位の配信者が、ルヴィの配信にやってきた。|A top-ranked streamer drops in on Ruvi's stream.|랭킹 상위 방송인이 루비의 방송에 찾아왔다.|排行榜前列的主播来到了露薇的直播间。|排行榜前列的主播來到了露薇的直播間。
Ep08_title|丘の上の商店街|The Shops on the Hill|언덕 위의 상점가|山丘上的商店街|山丘上的商店街
Ep08_overview|町がさらに広がり、丘の上に新しい店が並び始める。|The town grows again as new shops line the hill.|마을이 더 넓어지고 언덕 위에 새 가게가 늘어선다.|小镇继续扩大，山丘上开起了新店。|小鎮繼續擴大，山丘上開起了新店。
Ep09_title|声をみがく|Polishing the Voice|목소리 다듬기|打磨嗓音|打磨嗓音
Ep09_overview|歌枠に向けて、ルヴィはボイストレーニングに通う。|Ruvi takes voice lessons for her singing streams.|노래 방송을 위해 루비는 보이스 트레이닝에 다닌다.|为了唱歌直播，露薇开始上声乐课。|為了唱歌直播，露薇開始上聲樂課。
Ep10_title|嵐の配信|The Stormy Stream|폭풍의 방송|暴风雨中的直播|暴風雨中的直播
Ep10_overview|停電、機材トラブル、そして鳴りやまないコメント。|A blackout, broken gear and comments that never stop.|정전, 장비 고장, 그리고 멈추지 않는 댓글.|停电、设备故障，以及停不下来的弹幕。|停電、設備故障，以及停不下來的留言。
Ep11_title|ふしぎな館の住人|The Mansion's Resident|수상한 저택의 주인|奇妙洋馆的住户|奇妙洋館的住戶
Ep11_overview|町はずれの館に、誰かが住んでいるらしい。|Someone seems to live in the mansion at the edge of town.|마을 외곽의 저택에 누군가 사는 것 같다.|镇边的洋馆里似乎住着什么人。|鎮邊的洋館裡似乎住著什麼人。
Ep12_title|ミュージアムの夢|Dream of a Museum|뮤지엄의 꿈|博物馆之梦|博物館之夢
Ep12_overview|伝説の歌姫を記念する建物が、町に建てられることになった。|The town decides to build a museum for a legendary diva.|전설의 디바를 기념하는 건물이 마을에 세워지게 되었다.|小镇决定建造纪念传奇歌姬的博物馆。|小鎮決定建造紀念傳奇歌姬的博物館。
Ep13_title|マネージャーの本音|The Manager's True Feelings|매니저의 속마음|经纪人的真心话|經紀人的真心話
Ep13_overview|いつも冷静なマネージャーが、初めて弱音をこぼす。|Her ever-calm manager lets a worry slip for the first time.|늘 침착한 매니저가 처음으로 약한 소리를 한다.|一向冷静的经纪人第一次吐露心声。|一向冷靜的經紀人第一次吐露心聲。
Ep14_title|湖のほとりへ|To the Lakeside|호숫가로|去湖畔|去湖畔
Ep14_overview|最後の地区が開き、湖のほとりにも人が集まり始める。|The last district opens and people gather by the lake.|마지막 지구가 열리고 호숫가에도 사람이 모이기 시작한다.|最后的街区开放，湖畔也热闹起来。|最後的街區開放，湖畔也熱鬧起來。
Ep15_title|過去の歌声|A Voice from the Past|과거의 노랫소리|过去的歌声|過去的歌聲
Ep15_overview|古い録音に残されていたのは、若き日のラヴラダの声だった。|An old recording holds the voice of a young Ravurada.|오래된 녹음에 남아 있던 건 젊은 날의 라브라다의 목소리였다.|旧录音里留下的是年轻时拉芙拉达的声音。|舊錄音裡留下的是年輕時拉芙拉達的聲音。
Ep16_title|事務所の危機|The Office in Trouble|사무소의 위기|事务所的危机|事務所的危機
Ep16_overview|大手事務所からの誘いに、ルヴィの心が揺れる。|An offer from a big agency shakes Ruvi's resolve.|대형 사무소의 제안에 루비의 마음이 흔들린다.|大型事务所的邀约让露薇动摇了。|大型事務所的邀約讓露薇動搖了。
Ep17_title|みんなの配信|Everyone's Stream|모두의 방송|大家的直播|大家的直播
Ep17_overview|町の人たちが、ルヴィのために企画を持ち寄る。|The townsfolk bring their own ideas for Ruvi's show.|마을 사람들이 루비를 위해 기획을 모아 온다.|镇上的人们为露薇带来了企划。|鎮上的人們為露薇帶來了企劃。
Ep18_title|摩天楼の光|Lights of the Tower|마천루의 빛|摩天楼的灯光|摩天樓的燈光
Ep18_overview|町に初めての高層ビルが建ち、大型ビジョンにルヴィが映る。|The town's first tower rises, and Ruvi appears on its big screen.|마을에 첫 고층 빌딩이 서고 대형 전광판에 루비가 나온다.|小镇第一栋高楼落成，大屏幕上出现了露薇。|小鎮第一棟高樓落成，大螢幕上出現了露薇。
Ep19_title|前夜|The Night Before|전야|前夜|前夜
Ep19_overview|大舞台を前に、ルヴィは眠れない夜を過ごす。|On the eve of the big stage, Ruvi cannot sleep.|큰 무대를 앞두고 루비는 잠 못 드는 밤을 보낸다.|大舞台前夕，露薇彻夜难眠。|大舞台前夕，露薇徹夜難眠。
Ep20_title|歌姫の塔|The Diva's Tower|디바의 탑|歌姬之塔|歌姬之塔
Ep20_overview|ミュージアムの塔の下で、ルヴィは町じゅうに歌を届ける。|Beneath the museum's tower, Ruvi sings to the whole town.|뮤지엄의 탑 아래에서 루비는 온 마을에 노래를 전한다.|在博物馆之塔下，露薇把歌声传遍全镇。|在博物館之塔下，露薇把歌聲傳遍全鎮。
Ep21_title|おまけ：事務所の大掃除|Bonus: Spring Cleaning|보너스: 사무소 대청소|番外：事务所大扫除|番外：事務所大掃除
Ep21_overview|段ボールの山から、懐かしいものが出てきた。|Something nostalgic turns up in the pile of boxes.|상자 더미에서 그리운 물건이 나왔다.|纸箱堆里翻出了令人怀念的东西。|紙箱堆裡翻出了令人懷念的東西。
Ep22_title|おまけ：メイド喫茶の一日店長|Bonus: Café Manager for a Day|보너스: 메이드 카페 일일 점장|番外：女仆咖啡厅一日店长|番外：女僕咖啡廳一日店長
Ep22_overview|ルヴィが一日だけ店長を任されることに。|Ruvi is put in charge of the café for one day.|루비가 하루 동안 점장을 맡게 되었다.|露薇被委托当一天店长。|露薇被委託當一天店長。
Ep23_title|おまけ：ライバルとコラボ|Bonus: Collab with a Rival|보너스: 라이벌과 콜라보|番外：与对手联动|番外：與對手聯動
Ep23_overview|かつてのライバルと、まさかの合同配信。|An unlikely joint stream with her old rival.|예전 라이벌과의 뜻밖의 합동 방송.|与昔日对手意外的联合直播。|與昔日對手意外的聯合直播。
Ep24_title|おまけ：星を見る夜|Bonus: A Night of Stars|보너스: 별을 보는 밤|番外：观星之夜|番外：觀星之夜
Ep24_overview|望遠鏡をのぞきながら、マネージャーと語り合う。|Ruvi and her manager talk over the telescope.|망원경을 들여다보며 매니저와 이야기를 나눈다.|一边看望远镜，一边和经纪人聊天。|一邊看望遠鏡，一邊和經紀人聊天。
Ep25_title|おまけ：これからの約束|Bonus: A Promise for Tomorrow|보너스: 앞으로의 약속|番外：未来的约定|番外：未來的約定
Ep25_overview|すべての始まりの場所で、ルヴィは新しい約束をする。|Where it all began, Ruvi makes a new promise.|모든 것이 시작된 곳에서 루비는 새 약속을 한다.|在一切开始的地方，露薇许下新的约定。|在一切開始的地方，露薇許下新的約定。
"""

# The story script lines and the speaker names live in tools/storygen.
