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

# Story lines: "EpNN_n|speaker|ja|en|ko|zh-CN|zh-TW" (speaker is a StoryCharaKey identifier).
SCRIPT_LINES = """
Ep01_1|Chara_Manager|ここが今日からあなたの事務所よ。|This is your office from today.|오늘부터 여기가 네 사무소야.|从今天起，这里就是你的事务所。|從今天起，這裡就是你的事務所。
Ep01_2|Chara_Ruvi|せ、狭い……でも、机もマイクもある！|It's tiny... but there's a desk and a microphone!|조, 좁아…… 그래도 책상도 마이크도 있어!|好、好小……不过有桌子也有麦克风！|好、好小……不過有桌子也有麥克風！
Ep01_3|Chara_Manager|まずは配信に慣れること。町の人の頼みごとも引き受けてみて。|First get used to streaming. Try helping the townsfolk too.|우선 방송에 익숙해지는 것. 마을 사람들의 부탁도 들어 봐.|首先要习惯直播，也试着接受镇上人的委托吧。|首先要習慣直播，也試著接受鎮上人的委託吧。
Ep01_4|Chara_Ruvi|はい！ルヴィ、がんばります！|Yes! I'll do my best!|네! 루비, 열심히 할게요!|好！露薇会加油的！|好！露薇會加油的！
Ep01_5|Chara_MisteryPerson|……その歌声、いつか聞かせてね。|...Let me hear that voice of yours someday.|……그 노랫소리, 언젠가 들려줘.|……那歌声，总有一天让我听听吧。|……那歌聲，總有一天讓我聽聽吧。
Ep02_1|Chara_TownPeople|コンビニの手伝い、助かったよ！|Thanks for helping at the store!|편의점 일 도와줘서 고마워!|谢谢你来便利店帮忙！|謝謝你來便利商店幫忙！
Ep02_2|Chara_Ruvi|配信で宣伝しておきますね！|I'll give you a shout-out on stream!|방송에서 홍보해 둘게요!|我会在直播里帮你宣传的！|我會在直播裡幫你宣傳的！
Ep02_3|Chara_Manager|いい顔になってきたわね。|You're starting to look the part.|표정이 좋아졌네.|你的表情越来越好了。|你的表情越來越好了。
Ep03_1|Chara_SeniorResidentA|川向こうの通り、また店が開くそうだよ。|They say the shops across the river are opening again.|강 건너 거리에 가게가 다시 연대.|听说河对岸的街道又要开店了。|聽說河對岸的街道又要開店了。
Ep03_2|Chara_Ruvi|行ってみたい！ゲームセンターもあるって！|I want to go! There's an arcade too!|가 보고 싶어! 오락실도 있대!|好想去！听说还有游戏厅！|好想去！聽說還有遊樂場！
Ep03_3|Chara_SeniorResidentB|あんたの配信のおかげで、町に活気が戻ってきた。|Your streams are bringing the town back to life.|네 방송 덕분에 마을에 활기가 돌아왔어.|多亏你的直播，小镇恢复了活力。|多虧你的直播，小鎮恢復了活力。
Ep04_1|Chara_Manager|今日は台本どおりに進めてみましょう。|Today, let's stick to the script.|오늘은 대본대로 진행해 보자.|今天试着照剧本来吧。|今天試著照劇本來吧。
Ep04_2|Chara_Ruvi|噛まないように……噛まないように……|Don't stumble... don't stumble...|말 더듬지 않게…… 더듬지 않게……|别吃螺丝……别吃螺丝……|別吃螺絲……別吃螺絲……
Ep04_3|Chara_Commentator|台本どおりなのに、なぜかいちばん面白い。|It's all scripted, yet somehow the funniest show yet.|대본대로인데 왠지 제일 재밌다.|明明照着剧本，却莫名最有趣。|明明照著劇本，卻莫名最有趣。
Ep05_1|Chara_Ravurada|あら、新人さん？いい目をしてるわね。|Oh, a newcomer? You have a good look in your eyes.|어머, 신인이니? 눈빛이 좋네.|哎呀，新人吗？眼神不错嘛。|哎呀，新人嗎？眼神不錯嘛。
Ep05_2|Chara_Ruvi|噴水の前で歌ってた……すごくきれいな声でした。|You were singing by the fountain... it was beautiful.|분수 앞에서 노래하셨죠…… 정말 예쁜 목소리였어요.|您在喷泉前唱歌……声音好美。|您在噴泉前唱歌……聲音好美。
Ep05_3|Chara_Ravurada|歌はね、届けたい人がいるときにいちばん響くの。|A song rings truest when there's someone you want to reach.|노래는 말이야, 전하고 싶은 사람이 있을 때 가장 울려.|歌声啊，在有想传达的人时最动人。|歌聲啊，在有想傳達的人時最動人。
Ep06_1|Chara_Ruvi|視聴者さんが、こんなに……！|So many viewers...!|시청자분들이 이렇게나……!|观众居然有这么多……！|觀眾居然有這麼多……！
Ep06_2|Chara_Ruvi|嬉しいのに、ちょっと手が震えてる。|I'm happy, but my hands are shaking a little.|기쁜데 손이 조금 떨려.|明明很开心，手却有点抖。|明明很開心，手卻有點抖。
Ep06_3|Chara_Manager|怖いと思えるのは、大事にしている証拠よ。|Being scared means you care.|두렵다는 건 소중히 여긴다는 증거야.|会害怕，说明你很珍惜。|會害怕，說明你很珍惜。
Ep07_1|Chara_RivalStreamer|へえ、ここが噂の新人の枠か。|So this is the rookie everyone's talking about.|흐음, 여기가 소문의 신인 방송이구나.|哦，这就是传闻中的新人直播间啊。|哦，這就是傳聞中的新人直播間啊。
Ep07_2|Chara_Ruvi|ランキングの……本物だ！|From the ranking... it's really you!|랭킹의…… 진짜다!|排行榜上的……是本人！|排行榜上的……是本人！
Ep07_3|Chara_RivalStreamer|上で待ってるよ。追いついてみな。|I'll be waiting at the top. Catch me if you can.|위에서 기다릴게. 따라와 봐.|我在上面等你，来追我吧。|我在上面等你，來追我吧。
Ep08_1|Chara_TownPeople|丘の上に新しいお店ができたの、知ってる？|Did you hear about the new shops on the hill?|언덕 위에 새 가게 생긴 거 알아?|你知道山丘上开了新店吗？|你知道山丘上開了新店嗎？
Ep08_2|Chara_Ruvi|アバターショップ！衣装が増やせるかも！|An avatar shop! Maybe I can get new outfits!|아바타 숍! 의상을 늘릴 수 있을지도!|虚拟形象店！也许能添新衣服！|虛擬形象店！也許能添新衣服！
Ep09_1|Chara_Staff|お腹から声を出して。そう、その調子。|Sing from your belly. Yes, just like that.|배에서 소리를 내. 그래, 그렇게.|用腹部发声。对，就这样。|用腹部發聲。對，就這樣。
Ep09_2|Chara_Ruvi|声が、遠くまで飛んでいく感じがする！|It feels like my voice carries so far!|목소리가 멀리까지 날아가는 느낌이야!|感觉声音能传得好远！|感覺聲音能傳得好遠！
Ep10_1|Chara_SE|（ゴロゴロ……ピシャーン！）|(Rumble... CRACK!)|(우르르…… 쾅!)|（轰隆隆……咔嚓！）|（轟隆隆……咔嚓！）
Ep10_2|Chara_Ruvi|画面が真っ暗！でも、コメントはまだ流れてる……！|The screen's gone dark! But the comments keep coming...!|화면이 깜깜해! 그래도 댓글은 계속 올라와……!|画面全黑了！可弹幕还在刷……！|畫面全黑了！可留言還在刷……！
Ep10_3|Chara_Ruvi|声だけでも届けるよ。みんな、聞こえる？|I'll reach you with my voice alone. Can you hear me?|목소리만이라도 전할게. 다들 들려?|就算只有声音也要传达。大家听得到吗？|就算只有聲音也要傳達。大家聽得到嗎？
Ep11_1|Chara_Girl|……だれ？ここ、わたしの家。|...Who are you? This is my house.|……누구? 여기 우리 집인데.|……你是谁？这是我家。|……你是誰？這是我家。
Ep11_2|Chara_Ruvi|ご、ごめんね！一緒に配信、見てみる？|S-sorry! Want to watch a stream with me?|미, 미안! 같이 방송 볼래?|对、对不起！要一起看直播吗？|對、對不起！要一起看直播嗎？
Ep12_1|Chara_Boss|町の記念に、歌姫のミュージアムを建てる。|For the town's anniversary, we'll build a diva museum.|마을 기념으로 디바 뮤지엄을 세우겠네.|为了纪念小镇，我们要建歌姬博物馆。|為了紀念小鎮，我們要建歌姬博物館。
Ep12_2|Chara_Ruvi|いつか、そこで歌えたらいいな。|I hope I can sing there someday.|언젠가 거기서 노래할 수 있으면 좋겠다.|真希望有一天能在那里唱歌。|真希望有一天能在那裡唱歌。
Ep13_1|Chara_Manager|本当はね、あなたを守れるか不安なの。|Truth is, I worry whether I can protect you.|사실은 말이야, 너를 지킬 수 있을지 불안해.|其实啊，我担心能不能保护好你。|其實啊，我擔心能不能保護好你。
Ep13_2|Chara_Ruvi|一緒なら大丈夫。わたしたち、チームでしょ？|We'll be fine together. We're a team, right?|함께라면 괜찮아. 우리 팀이잖아?|一起的话就没问题。我们是一个团队吧？|一起的話就沒問題。我們是一個團隊吧？
Ep14_1|Chara_TownPeople|湖のほとりにも、家が建ち始めたよ。|Houses are going up by the lake, too.|호숫가에도 집이 들어서기 시작했어.|湖畔也开始盖房子了。|湖畔也開始蓋房子了。
Ep14_2|Chara_Ruvi|町がどんどん大きくなってく！|The town just keeps growing!|마을이 점점 커져 가!|小镇越来越大了！|小鎮越來越大了！
Ep15_1|Chara_PastRavurada|この歌を、いつか誰かが受け継いでくれますように。|May someone carry this song on someday.|이 노래를 언젠가 누군가 이어받아 주기를.|愿有一天，有人能传承这首歌。|願有一天，有人能傳承這首歌。
Ep15_2|Chara_Ruvi|ラヴラダさん……この声、あなただったんですね。|Ravurada... this voice was yours.|라브라다 씨…… 이 목소리, 당신이었군요.|拉芙拉达小姐……这声音原来是您。|拉芙拉達小姐……這聲音原來是您。
Ep16_1|Chara_AgencyEmployee|うちに来れば、もっと大きな舞台を用意できますよ。|Join us and we can give you a far bigger stage.|저희에게 오시면 더 큰 무대를 준비해 드리죠.|来我们这里，能给你更大的舞台。|來我們這裡，能給你更大的舞台。
Ep16_2|Chara_Ruvi|わたしの舞台は、この町です。|My stage is this town.|제 무대는 이 마을이에요.|我的舞台就是这个小镇。|我的舞台就是這個小鎮。
Ep17_1|Chara_TownPeople|次の配信、みんなで考えてきたんだ！|We all came up with ideas for your next stream!|다음 방송, 다 같이 생각해 왔어!|下次直播，大家一起想好了！|下次直播，大家一起想好了！
Ep17_2|Chara_Ruvi|みんなの配信、きっと最高になるよ！|Everyone's stream is going to be the best!|모두의 방송, 분명 최고가 될 거야!|大家的直播一定会是最棒的！|大家的直播一定會是最棒的！
Ep18_1|Chara_Audience|見て、ビルのビジョンにルヴィが映ってる！|Look, Ruvi's on the tower's screen!|봐, 빌딩 전광판에 루비가 나와!|看，大楼屏幕上是露薇！|看，大樓螢幕上是露薇！
Ep18_2|Chara_Ruvi|ちょっと恥ずかしい……でも、嬉しい。|A bit embarrassing... but I'm happy.|조금 부끄럽지만…… 기뻐.|有点害羞……但很开心。|有點害羞……但很開心。
Ep19_1|Chara_Ruvi|明日、ちゃんと歌えるかな。|Will I sing properly tomorrow?|내일 제대로 노래할 수 있을까.|明天能好好唱吗？|明天能好好唱嗎？
Ep19_2|Chara_Manager|ここまで来たあなたなら、大丈夫。|You made it this far. You'll be fine.|여기까지 온 너라면 괜찮아.|能走到这里的你，一定没问题。|能走到這裡的你，一定沒問題。
Ep20_1|Chara_Diva|さあ、あなたの歌を聞かせて。|Now, let me hear your song.|자, 너의 노래를 들려줘.|来吧，让我听听你的歌。|來吧，讓我聽聽你的歌。
Ep20_2|Chara_Ruvi|届け、町じゅうに――！|Reach every corner of this town!|닿아라, 온 마을에――!|传遍整个小镇吧——！|傳遍整個小鎮吧——！
Ep20_3|Chara_Ravurada|……受け継いでくれたのね。ありがとう。|...You carried it on. Thank you.|……이어받아 주었구나. 고마워.|……你传承下来了呢，谢谢。|……你傳承下來了呢，謝謝。
Ep21_1|Chara_Ruvi|これ、最初の配信で使ったマイク！|This is the mic from my first stream!|이거, 첫 방송 때 쓴 마이크야!|这是第一次直播用的麦克风！|這是第一次直播用的麥克風！
Ep21_2|Chara_Manager|捨てないで取っておきましょう。|Let's keep it, not throw it away.|버리지 말고 간직하자.|别扔，留着吧。|別扔，留著吧。
Ep22_1|Chara_Ruvi|いらっしゃいませ、ご主人さま！……合ってる？|Welcome home, master! ...Did I say it right?|어서 오세요, 주인님! ……맞나?|欢迎回来，主人！……说对了吗？|歡迎回來，主人！……說對了嗎？
Ep22_2|Chara_TownPeople|満点だよ！|Perfect score!|만점이야!|满分！|滿分！
Ep23_1|Chara_RivalStreamer|勝負じゃなくて、一緒に楽しむのも悪くないな。|Having fun together instead of competing isn't bad.|승부 말고 같이 즐기는 것도 나쁘지 않네.|不比输赢，一起玩也不错。|不比輸贏，一起玩也不錯。
Ep23_2|Chara_Ruvi|またやろうね！|Let's do it again!|또 하자!|下次再一起吧！|下次再一起吧！
Ep24_1|Chara_Manager|あの星、あなたの配信みたいに明るいわ。|That star is as bright as your streams.|저 별, 네 방송처럼 밝네.|那颗星，像你的直播一样明亮。|那顆星，像你的直播一樣明亮。
Ep24_2|Chara_Ruvi|もっと明るくなってみせます。|I'll make it shine even brighter.|더 밝아져 보일게요.|我会变得更闪耀的。|我會變得更閃耀的。
Ep25_1|Chara_Ruvi|ここから、また始めよう。|Let's begin again, from here.|여기서부터 다시 시작하자.|从这里重新开始吧。|從這裡重新開始吧。
Ep25_2|Chara_Manager|ええ。次の夢へ。|Yes. On to the next dream.|응. 다음 꿈을 향해.|嗯，向着下一个梦想。|嗯，向著下一個夢想。
"""

CHARA_NAMES = """
Chara_None|||||
Chara_MisteryPerson|謎の人物|Mysterious Figure|수수께끼의 인물|神秘人物|神秘人物
Chara_Diva|歌姫|The Diva|디바|歌姬|歌姬
Chara_Ruvi|ルヴィ|Ruvi|루비|露薇|露薇
Chara_Ravurada|ラヴラダ|Ravurada|라브라다|拉芙拉达|拉芙拉達
Chara_Producer|プロデューサー|Producer|프로듀서|制作人|製作人
Chara_RivalStreamer|ライバル配信者|Rival Streamer|라이벌 방송인|对手主播|對手主播
Chara_Manager|マネージャー|Manager|매니저|经纪人|經紀人
Chara_Boss|町長|Mayor|촌장|镇长|鎮長
Chara_TownPeople|町の人|Townsperson|마을 사람|镇民|鎮民
Chara_SeniorResidentA|古株の住人A|Old-Timer A|토박이 주민 A|老居民A|老居民A
Chara_SeniorResidentB|古株の住人B|Old-Timer B|토박이 주민 B|老居民B|老居民B
Chara_Commentator|コメント|Chat|댓글|弹幕|留言
Chara_SE|効果音|Sound|효과음|音效|音效
Chara_PastRavurada|若き日のラヴラダ|Young Ravurada|젊은 날의 라브라다|年轻时的拉芙拉达|年輕時的拉芙拉達
Chara_PastProducer|若き日のプロデューサー|Young Producer|젊은 날의 프로듀서|年轻时的制作人|年輕時的製作人
Chara_RuviFan|ルヴィのファン|Ruvi's Fan|루비의 팬|露薇的粉丝|露薇的粉絲
Chara_TwoPeople|ふたり|The Two|두 사람|两人|兩人
Chara_Staff|スタッフ|Staff|스태프|工作人员|工作人員
Chara_Audience|観客|Audience|관객|观众|觀眾
Chara_Secretary|秘書|Secretary|비서|秘书|秘書
Chara_AgencyEmployee|大手事務所の社員|Agency Rep|대형 사무소 직원|大型事务所职员|大型事務所職員
Chara_AgencyGroup|大手事務所の面々|Agency Staff|대형 사무소 사람들|大型事务所众人|大型事務所眾人
Chara_Girl|少女|Girl|소녀|少女|少女
Chara_MuseumVisitor|来館者|Museum Visitor|관람객|参观者|參觀者
"""
